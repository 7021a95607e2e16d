#include "tools/trace/trace_json.h"

#include "platform/headless/headless.h"
#include "shell/game.h"

namespace {

class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    std::string& key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        return out_;
    }
    void field(const char* name, long long value) { key(name) += std::to_string(value); }
    void field(const char* name, const char* value) {
        key(name) += '"';
        out_ += value;
        out_ += '"';
    }

private:
    std::string& out_;
    bool first_ = true;
};

void write(std::string& out, const Player& p) {
    ObjectWriter o(out);
    o.field("x", p.x);
    o.field("y", p.y);
    o.field("hitRadius", p.hitRadius);
    o.field("lives", p.lives);
    o.field("power", p.power);
    o.field("specialStock", p.specialStock);
    o.field("fragments", p.fragments);
    o.field("deathDelay", p.deathDelay);
    o.field("fireCooldown", p.fireCooldown);
    o.field("invincibleTimer", p.invincibleTimer);
}

void write(std::string& out, const Enemy& e) {
    ObjectWriter o(out);
    o.field("active", e.active);
    o.field("kind", e.kind);
    o.field("x", e.x);
    o.field("y", e.y);
    o.field("startX", e.startX);
    o.field("startY", e.startY);
    o.field("vx", e.vx);
    o.field("vy", e.vy);
    o.field("ax", e.ax);
    o.field("ay", e.ay);
    o.field("hitRadius", e.hitRadius);
    o.field("hitPoints", e.hitPoints);
    o.field("explosionTimer", e.explosionTimer);
    o.field("age", e.age);
    o.field("fireCooldown", e.fireCooldown);
}

void write(std::string& out, const Projectile& p) {
    ObjectWriter o(out);
    o.field("active", p.active);
    o.field("kind", p.kind);
    o.field("x", p.x);
    o.field("y", p.y);
    o.field("vx", p.vx);
    o.field("vy", p.vy);
    o.field("ax", p.ax);
    o.field("ay", p.ay);
    o.field("hitRadius", p.hitRadius);
    o.field("power", p.power);
}

void write(std::string& out, const DropItem& i) {
    ObjectWriter o(out);
    o.field("active", i.active);
    o.field("kind", i.kind);
    o.field("x", i.x);
    o.field("y", i.y);
    o.field("vx", i.vx);
    o.field("hitRadius", i.hitRadius);
}

template <typename Table>
void writeTable(std::string& out, const Table& table) {
    out += '[';
    bool first = true;
    for (const auto& record : table) {
        if (!first) out += ',';
        first = false;
        write(out, record);
    }
    out += ']';
}

const char* screenName(ScreenState s) {
    switch (s) {
        case ScreenState::Title: return "Title";
        case ScreenState::Play: return "Play";
        case ScreenState::Result: return "Result";
    }
    return "?";
}

}  // namespace

void appendFrameJson(std::string& out, int pass, const Game& game, bool withCalls) {
    const PlayWorld& w = game.world;
    {
        ObjectWriter o(out);
        o.field("pass", pass);
        o.field("screen", screenName(game.shell.screen));
        o.field("frameCounter", w.frameCounter);
        o.field("mouseButtons", game.shell.mouseButtons);
        o.field("previousMouseButtons", game.shell.previousMouseButtons);
        write(o.key("player"), w.player);
        writeTable(o.key("enemies"), w.enemies);
        writeTable(o.key("arrows"), w.arrows);
        writeTable(o.key("shots"), w.shots);
        write(o.key("item"), w.item);
        o.field("specialTimer", w.specialTimer);
        o.field("backgroundScroll", w.backgroundScroll);
        if (withCalls) {
            std::string& calls = o.key("calls");
            calls += '[';
            bool first = true;
            for (const headless::Call& call : headless::lastFrameCalls()) {
                if (!first) calls += ',';
                first = false;
                calls += call.json();
            }
            calls += ']';
        }
    }
    out += '\n';
}

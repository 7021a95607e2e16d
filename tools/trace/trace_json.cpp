/*
 * Appends one JSON object and a newline to the caller's string for each frame. ObjectWriter puts
 * the braces and commas in place, while the templates walk a record's visitFields list or a
 * table's slots and write through it. Everything goes straight into the same string, so the order
 * of calls is the order of the output. Nested values are written between their key and the next
 * one.
 */
#include "trace_json.h"

#include <type_traits>

#include "game.h"
#include "headless.h"
#include "state_digest.h"

namespace {

class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Returns the output so the caller can append a value of any shape after the colon; exactly
    // one value must follow before the next key.
    std::string& key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        return out_;
    }
    void field(const char* name, long long value) { key(name) += std::to_string(value); }
    // Text is copied without escaping, so it must hold no quotes, backslashes or control
    // characters.
    void field(const char* name, const char* value) {
        key(name) += '"';
        out_ += value;
        out_ += '"';
    }

private:
    std::string& out_;
    bool first_ = true;
};

// A record as an object of its fields, in the order the record lists them; kinds and flags as
// their numbers.
template <typename Record>
void write(std::string& out, const Record& record) {
    ObjectWriter o(out);
    visitFields(record, [&](const char* name, const auto& value) {
        using Value = std::remove_cvref_t<decltype(value)>;
        // Scoped enums need an explicit cast: ItemKind::Heal comes out as "kind":1.
        if constexpr (std::is_enum_v<Value>) o.field(name, static_cast<long long>(static_cast<std::underlying_type_t<Value>>(value)));
        else o.field(name, static_cast<long long>(value));
    });
}

// Inactive slots are written too, so an element's position in the array is its slot number.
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

}  // namespace

// The frame's top level is written by hand: it mixes the shell's state into the play world's.
// A new field in either must be printed here too.
static_assert(fieldCount<PlayWorld>() == 8 && fieldCount<ShellState>() == 3);

void appendFrameJson(std::string& out, int pass, const Game& game, bool withCalls) {
    const PlayWorld& w = game.world;
    {
        // The destructor writes the closing brace, so this scope must end before the newline is
        // appended.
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
        // The temporary string lives until the end of this statement, long enough for its
        // characters to be copied.
        o.field("state", stateDigestHex(game).c_str());
        if (withCalls) {
            std::string& calls = o.key("calls");
            calls += '[';
            bool first = true;
            for (const headless::Call& call : headless::lastFrameCalls()) {
                if (!first) calls += ',';
                first = false;
                // Inserted unquoted, so each call must already be a complete JSON value.
                calls += call.json();
            }
            calls += ']';
        }
    }
    out += '\n';
}

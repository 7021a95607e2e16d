// The platform operations without a window or a device: see headless.h.
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>

#include "headless.h"
#include "paths.h"
#include "platform.h"
#include "random.h"

namespace headless {
namespace {

// A handle is a sound exactly when endFrame is non-empty, which LoadSound ensures by refusing a
// buffer count below 1; nextBuffer is the buffer the next PlaySound takes and stays below
// endFrame.size().
struct SoundState {
    std::vector<std::int64_t> endFrame;  // per play buffer; the buffer sounds while the frame is below it
    std::size_t nextBuffer = 0;
};

// names and sounds grow together in newHandle, so one handle indexes both; no entry is removed
// before the next configure(), which makes all earlier handles stale.
struct State {
    Config config;
    RandomGenerator generator;
    std::deque<int> randomScript;
    std::vector<std::string> names;  // handle -> name
    std::vector<SoundState> sounds;  // handle -> sound state (empty endFrame for non-sounds)
    // Calls of the frame being run: ProcessMessages empties it, record() fills it and PresentFrame
    // swaps it into last.
    std::vector<Call> current;
    std::vector<Call> last;
    std::vector<Call> all;
    int frames = 0;
    MouseLine mouse{0, 0, 0, 0};  // the pointer now: the script's line before mouseNext
    // Index of the first script line whose pass has not come yet.
    std::size_t mouseNext = 0;
};

// At namespace scope rather than inside state(), so that no call pays for a first-use check; no
// platform call runs before main.
State theState;

State& state() { return theState; }

using Args = std::vector<Arg>;

Arg number(std::int64_t n) {
    Arg a;
    a.number = n;
    return a;
}
Arg text(std::string s) {
    Arg a;
    a.type = Arg::Type::Text;
    a.text = std::move(s);
    return a;
}
// A handle outside the table, kInvalidHandle included, is kept as the number -1 rather than a
// text, so a record tells it from a file name.
Arg handle(int h) {
    if (h < 0 || static_cast<std::size_t>(h) >= state().names.size()) return number(-1);
    return text(state().names[static_cast<std::size_t>(h)]);
}
Arg colour(Colour c) {
    Arg a;
    a.type = Arg::Type::Colour;
    a.number = c;
    return a;
}
Arg real(double d) {
    Arg a;
    a.type = Arg::Type::Real;
    a.real = d;
    return a;
}

bool recording() {
    const State& s = state();
    return s.config.recordCalls || s.config.keepLog;
}

// Keeps a call; its arguments are only built when calls are kept, so a run that keeps none
// allocates nothing per call.
template <typename MakeArgs>
void record(const char* name, MakeArgs makeArgs) {
    // This test must stay ahead of makeArgs(), which builds the strings and the vector. The
    // callers' lambdas capture by reference, which holds because makeArgs runs before record
    // returns.
    if (!recording()) return;
    State& s = state();
    Call call{name, makeArgs(), s.frames};
    // The log takes a copy first, because the next line moves the call away and would leave an
    // empty one to copy.
    if (s.config.keepLog) s.all.push_back(call);
    if (s.config.recordCalls) s.current.push_back(std::move(call));
}
void record(const char* name) {
    record(name, [] { return Args{}; });
}

// Tests that the file opens and does not look at its contents, so a load here succeeds without
// decoding. A null path becomes an empty one, which does not open.
bool readable(const char* path) {
    std::ifstream file(nativeFilePath(path), std::ios::binary);
    return file.good();
}

// Both vectors must be extended here together, even for images and fonts, or the handle would no
// longer fit both. The first handle after configure() is 0.
int newHandle(std::string name) {
    State& s = state();
    s.names.push_back(std::move(name));
    s.sounds.emplace_back();
    return static_cast<int>(s.names.size() - 1);
}

// Null for a handle out of range and for an image or font, so callers need one test. The pointer
// goes into a vector that newHandle may reallocate: do not hold it across a load.
SoundState* sound(int h) {
    State& s = state();
    if (h < 0 || static_cast<std::size_t>(h) >= s.sounds.size()) return nullptr;
    SoundState& sound = s.sounds[static_cast<std::size_t>(h)];
    return sound.endFrame.empty() ? nullptr : &sound;
}

// The pointer in the current frame: the last line of the script's leading run of lines whose
// pass has come. Frames only go forward, so a cursor walks the script once over the whole run.
const MouseLine& mouseNow() {
    State& s = state();
    const std::vector<MouseLine>& script = s.config.mouse;
    // frames counts finished frames, so the one being run is frames + 1. With lines for passes 1
    // and 5, the second is still held back at frames = 3 (pass 4) and taken at frames = 4 (pass
    // 5).
    const int pass = s.frames + 1;
    while (s.mouseNext < script.size() && script[s.mouseNext].pass <= pass) s.mouse = script[s.mouseNext++];
    return s.mouse;
}

void appendNumber(std::string& out, std::int64_t n) {
    // The longest value, -9223372036854775808, has 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

void appendJsonString(std::string& out, const std::string& value) {
    out += '"';
    // Unsigned, so that the bytes of UTF-8 names, 0x80 and above, pass through unchanged; as
    // negative chars they would fall below 0x20 and be escaped.
    for (unsigned char c : value) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

RandomScriptError::RandomScriptError(int frame_, int n_, int value_)
    : std::runtime_error("scripted random number " + std::to_string(value_) + " is outside 0.." +
                         std::to_string(n_) + " in frame " + std::to_string(frame_)),
      frame(frame_),
      n(n_),
      value(value_) {}

std::string Call::json() const {
    std::string out;
    out.reserve(64);  // most calls fit: one allocation per call, not one per growth
    out += '[';
    appendJsonString(out, name);
    for (const Arg& arg : args) {
        out += ',';
        switch (arg.type) {
            case Arg::Type::Int: appendNumber(out, arg.number); break;
            case Arg::Type::Text: appendJsonString(out, arg.text); break;
            case Arg::Type::Colour: {
                // Written as red, green, blue: 0x00FF8000 gives [255,128,0].
                const auto c = static_cast<std::uint32_t>(arg.number);
                out += '[';
                appendNumber(out, (c >> 16) & 0xff);
                out += ',';
                appendNumber(out, (c >> 8) & 0xff);
                out += ',';
                appendNumber(out, c & 0xff);
                out += ']';
                break;
            }
            case Arg::Type::Real: {
                char buf[32];
                // Six significant digits: a third is written 0.333333, and values that differ only
                // beyond that read the same.
                std::snprintf(buf, sizeof buf, "%.6g", arg.real);
                out += buf;
                break;
            }
        }
    }
    out += ']';
    return out;
}

void configure(const Config& config) {
    State& s = state();
    // Assigning a fresh State resets the frame count, the mouse cursor and the records in one go,
    // so it has to come before the new config is stored. The random script is copied to a queue
    // that RandomUpTo uses up, while config keeps the full list.
    s = State{};
    s.config = config;
    s.generator.reseed(config.seed);
    s.randomScript.assign(config.randomScript.begin(), config.randomScript.end());
}

// This and log() return references to the live vectors: the contents change with later calls, so
// copy them to compare frames.
const std::vector<Call>& lastFrameCalls() { return state().last; }
const std::vector<Call>& log() { return state().all; }
int framesPresented() { return state().frames; }

std::string handleName(int h) {
    const State& s = state();
    if (h < 0 || static_cast<std::size_t>(h) >= s.names.size()) return "-1";
    return s.names[static_cast<std::size_t>(h)];
}

void setMouse(int x, int y, int buttons) {
    State& s = state();
    // Pass 0 lies before any frame, so the next mouse read takes this line. The cursor must go
    // back to 0, since it may stand past the end of the new one-line script.
    s.config.mouse = {MouseLine{0, x, y, buttons}};
    s.mouseNext = 0;
}

void pushRandom(const std::vector<int>& values) {
    // Added behind the numbers not yet used; once the queue is empty, RandomUpTo goes on with the
    // seeded generator.
    state().randomScript.insert(state().randomScript.end(), values.begin(), values.end());
}

void finishSound(int h) {
    // A buffer sounds while its end is above the frame count, which is never negative, so 0
    // silences loops as well. nextBuffer keeps its place.
    if (SoundState* snd = sound(h))
        for (auto& end : snd->endFrame) end = 0;
}

}  // namespace headless

using namespace headless;

int ChangeWindowMode(int windowed) {
    record("ChangeWindowMode", [&] { return Args{number(windowed)}; });
    return 0;
}
int SetWindowTitle(const char* title) {
    record("SetWindowTitle", [&] { return Args{text(title ? title : "")}; });
    return 0;
}
int SetLogFileOutput(int enabled) {
    record("SetLogFileOutput", [&] { return Args{number(enabled)}; });
    return 0;
}
int InitPlatform() {
    record("InitPlatform");
    return state().config.failInit ? -1 : 0;
}
int ShutdownPlatform() {
    record("ShutdownPlatform");
    return 0;
}
int SetScreenMode(int width, int height, int colourBits, int refreshRate) {
    record("SetScreenMode", [&] { return Args{number(width), number(height), number(colourBits), number(refreshRate)}; });
    return 0;
}
int SetDrawTargetBackBuffer(int target) {
    record("SetDrawTargetBackBuffer", [&] { return Args{number(target)}; });
    return 0;
}
int SetBackgroundColour(int red, int green, int blue) {
    record("SetBackgroundColour", [&] { return Args{number(red), number(green), number(blue)}; });
    return 0;
}
int SetTransparentColour(int red, int green, int blue) {
    record("SetTransparentColour", [&] { return Args{number(red), number(green), number(blue)}; });
    return 0;
}
int SetCursorVisible(int visible) {
    record("SetCursorVisible", [&] { return Args{number(visible)}; });
    return 0;
}

int LoadImage(const char* path, int flags) {
    // The handle is made before the call is recorded, because the record includes it.
    const int h = readable(path) ? newHandle(path) : kInvalidHandle;
    record("LoadImage", [&] { return Args{text(path ? path : ""), number(flags), number(h < 0 ? -1 : h)}; });
    return h;
}

int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight,
                   int* handles, int flags) {
    const bool ok = readable(path) && count > 0 && handles;
    // path is not null here, as readable() fails for null. A strip of 3 cells from a.png gets
    // three consecutive handles named a.png#0, a.png#1 and a.png#2.
    for (int i = 0; ok && i < count; ++i)
        handles[i] = newHandle(std::string(path) + "#" + std::to_string(i));
    // All or nothing: on failure each cell is set to the invalid handle, so a caller that ignores
    // the result holds no stale ones.
    if (!ok && handles)
        for (int i = 0; i < count; ++i) handles[i] = kInvalidHandle;
    record("LoadImageStrip", [&] { return Args{text(path ? path : ""), number(count), number(columns), number(rows),
                              number(cellWidth), number(cellHeight), number(flags)}; });
    return ok ? 0 : -1;
}

int LoadSound(const char* path, int buffers, int reserved) {
    int h = kInvalidHandle;
    if (readable(path) && buffers > 0) {
        h = newHandle(path);
        // Sizing endFrame is what marks the handle as a sound; an end of 0 means silent from the
        // start.
        state().sounds[static_cast<std::size_t>(h)].endFrame.assign(static_cast<std::size_t>(buffers), 0);
    }
    record("LoadSound", [&] { return Args{text(path ? path : ""), number(buffers), number(reserved), number(h < 0 ? -1 : h)}; });
    return h;
}

int SetSoundVolume(int volume, int snd) {
    record("SetSoundVolume", [&] { return Args{number(volume), handle(snd)}; });
    return sound(snd) ? 0 : -1;
}

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charset, int edgeSize,
                       int italic, int index, int id) {
    // No font is looked up, so this always succeeds. The name carries the size alone: two fonts of
    // size 16 are both font#16 in the record, though their handles differ.
    const int h = newHandle("font#" + std::to_string(size));
    record("CreateFontToHandle", [&] { return Args{text(face ? face : ""), number(size), number(thickness), number(fontType),
                                  number(charset), number(edgeSize), number(italic), number(index), number(id)}; });
    return h;
}

int ProcessMessages() {
    State& s = state();
    // Goes straight to the log and not through record(), as the frame's own record starts after
    // this call. The clear below also drops calls made since the last PresentFrame or during
    // start-up.
    if (s.config.keepLog) s.all.push_back(Call{"ProcessMessages", {}, s.frames});
    s.current.clear();
    // With passes = 2 this returns 0 until the second PresentFrame, then 1.
    return s.frames >= s.config.passes ? 1 : 0;
}

// A plain loop, as on the desktop. Not recorded: the frames' own calls are the record.
void RunFrames(FrameStep step, FramesEnd end, void* context) {
    // step runs at least once. An exception from it, such as RandomScriptError, passes through
    // here and end is then not called.
    while (step(context)) {
    }
    end(context);
}

int ReadMouseButtons() {
    const int buttons = mouseNow().buttons;
    record("ReadMouseButtons", [&] { return Args{number(buttons)}; });
    return buttons;
}

int ReadMousePosition(int* x, int* y) {
    const MouseLine& m = mouseNow();
    // Either pointer may be null; the record takes both coordinates from the script line, not from
    // the caller's variables.
    if (x) *x = m.x;
    if (y) *y = m.y;
    record("ReadMousePosition", [&] { return Args{number(m.x), number(m.y)}; });
    return 0;
}

int ClearScreen() {
    record("ClearScreen");
    return 0;
}

int PresentFrame() {
    State& s = state();
    // Recorded before the count goes up, so that the call carries the number of the frame it ends
    // and lands in that frame's list. Swapping and then clearing lets the two vectors reuse their
    // storage from frame to frame.
    record("PresentFrame");
    ++s.frames;
    s.last.swap(s.current);
    s.current.clear();
    return 0;
}

int IsSoundPlaying(int snd) {
    // -1 for a handle that is no sound, 0 when silent, 1 when at least one buffer still sounds.
    // Played once at frame 10 with 120 frames, a sound ends at 130: it plays at 129 and no longer
    // at 130.
    int playing = -1;
    if (const SoundState* st = sound(snd)) {
        playing = 0;
        for (auto end : st->endFrame)
            if (end > state().frames) playing = 1;
    }
    record("IsSoundPlaying", [&] { return Args{handle(snd), number(playing)}; });
    return playing;
}

int PlaySound(int snd, int mode, int restart) {
    record("PlaySound", [&] { return Args{handle(snd), number(mode), number(restart)}; });
    SoundState* st = sound(snd);
    if (!st) return -1;
    // Buffers are taken in turn even if the next one still sounds: with 2 buffers, a third
    // PlaySound overwrites the end set by the first.
    auto& end = st->endFrame[st->nextBuffer];
    // The frame count, an int, never reaches this maximum, so a loop lasts until StopSound,
    // finishSound or a later PlaySound on the same buffer. Modes other than kPlayLoop count as
    // played once.
    end = mode == kPlayLoop ? std::numeric_limits<std::int64_t>::max()
                            : state().frames + static_cast<std::int64_t>(state().config.onceSoundFrames);
    st->nextBuffer = (st->nextBuffer + 1) % st->endFrame.size();
    return 0;
}

int StopSound(int snd) {
    record("StopSound", [&] { return Args{handle(snd)}; });
    // Silences all buffers of the sound and does nothing for other handles; the return value then
    // tells the two cases apart.
    finishSound(snd);
    return sound(snd) ? 0 : -1;
}

int DrawImage(int x, int y, int image, int transparent) {
    record("DrawImage", [&] { return Args{number(x), number(y), handle(image), number(transparent)}; });
    return image < 0 ? -1 : 0;
}

int DrawImageCentred(int x, int y, double scale, double angle, int image, int transparent, int mirror) {
    record("DrawImageCentred", [&] { return Args{number(x), number(y), real(scale), real(angle), handle(image), number(transparent), number(mirror)}; });
    return image < 0 ? -1 : 0;
}

int DrawRectShape(int x1, int y1, int x2, int y2, Colour c, int filled) {
    record("DrawRectShape", [&] { return Args{number(x1), number(y1), number(x2), number(y2), colour(c), number(filled)}; });
    return 0;
}

int DrawTextDefault(int x, int y, const char* str, Colour c, Colour edge) {
    record("DrawTextDefault", [&] { return Args{number(x), number(y), text(str ? str : ""), colour(c), colour(edge)}; });
    return 0;
}

int DrawTextWithFont(int x, int y, const char* str, Colour c, int font, Colour edge, int vertical) {
    record("DrawTextWithFont", [&] { return Args{number(x), number(y), text(str ? str : ""), colour(c), handle(font), colour(edge), number(vertical)}; });
    return 0;
}

int DrawTextFormatted(int x, int y, Colour c, const char* format, ...) {
    if (!recording()) return 0;  // the text is only ever recorded
    // Starts empty so that a null format records an empty text; longer output is cut to 511 bytes
    // and a terminator.
    char buffer[512] = "";
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
    }
    record("DrawTextFormatted", [&] { return Args{number(x), number(y), colour(c), text(buffer)}; });
    return 0;
}

int RandomUpTo(int n) {
    State& s = state();
    int value;
    if (!s.randomScript.empty()) {
        // The generator is not advanced while scripted numbers last, so the seed's sequence starts
        // at the first unscripted call.
        value = s.randomScript.front();
        s.randomScript.pop_front();
        // A negative n allows 0 alone, matching upTo, and n = 3 rejects 4. The frame reported
        // counts from 1, like MouseLine::pass. The number is already used up, and the failing call
        // is not recorded.
        if (value < 0 || value > (n < 0 ? 0 : n)) throw RandomScriptError(s.frames + 1, n, value);
    } else {
        value = s.generator.upTo(n);
    }
    record("RandomUpTo", [&] { return Args{number(n), number(value)}; });
    return value;
}

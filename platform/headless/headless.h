// Control of the headless platform: no window and no device. The mouse comes from a script per
// frame, RandomUpTo from a scripted list and then a seeded generator, and every call is recorded
// with its handles named by file. Rule tests, tirpa-trace and the simulation benchmark stand on it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace headless {

// From frame `pass` on (the first frame run is 1) the pointer is at (x, y) with these buttons held.
struct MouseLine {
    int pass = 1;
    int x = 0;
    int y = 0;
    int buttons = 0;
};

struct Config {
    int passes = 600;                 // ProcessMessages reports the window closed after this many frames
    std::uint64_t seed = 1;           // the generator behind the scripted random numbers
    std::vector<int> randomScript;    // what RandomUpTo returns first, in order
    std::vector<MouseLine> mouse;     // sorted by pass
    bool failInit = false;            // InitPlatform returns -1
    bool recordCalls = true;          // keep the calls of the current and the last frame
    bool keepLog = false;             // keep every call since configure(), for tests
    int onceSoundFrames = 120;        // how long a sound played once sounds, in frames
};

// One argument of a recorded call: a number, a text (file names stand for handles), a colour or a
// real number.
struct Arg {
    enum class Type { Int, Text, Colour, Real } type = Type::Int;
    std::int64_t number = 0;
    std::string text;
    double real = 0.0;
};

struct Call {
    std::string name;
    std::vector<Arg> args;
    int frame = 0;  // frames presented before the call: 0 during start-up
    std::string json() const;  // ["Name",arg,...]
};

// A scripted random number outside 0..n of its call.
struct RandomScriptError : std::runtime_error {
    RandomScriptError(int frame, int n, int value);
    int frame;
    int n;
    int value;
};

// Starts afresh: no handles, no sounds, frame 0, the given script.
void configure(const Config& config);

// Calls of the last presented frame, from the call after ProcessMessages to its PresentFrame.
const std::vector<Call>& lastFrameCalls();
// Every call since configure(), ProcessMessages included (only with keepLog).
const std::vector<Call>& log();
int framesPresented();
// The file a handle was loaded from ("graphic\\bakuhatu.png#3" for a strip cell), or "-1".
std::string handleName(int handle);

// For tests: replace the mouse script with one state from now on, or add random numbers.
void setMouse(int x, int y, int buttons);
void pushRandom(const std::vector<int>& values);
// For tests: end every play buffer of a sound as if it had played out.
void finishSound(int sound);

}  // namespace headless

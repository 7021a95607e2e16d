// The command line of tirpa-brumli: options for the SDL layer, help and version. Built into the
// programs only: the game library takes no command line.
#pragma once

#include <optional>
#include <string>

// What the player asked for at start; the platform layer applies it, the game never sees it.
struct PlayerOptions {
    bool fullscreen = false;
    bool mute = false;
};

// Reads argv into options. When the program should end at once (help, version, an unknown
// option) it has printed what it should and gives the exit status.
std::optional<int> readCommandLine(int argc, const char* const* argv, PlayerOptions& options);

// Shared with tirpa-trace.
inline constexpr int kUsageErrorStatus = 2;
const char* programVersion();  // the project's version, as the build knows it
// Prints "program: message (try 'program --help')" as one line on stderr; gives kUsageErrorStatus.
int reportUsageError(const char* program, const std::string& message);

/*
 * Turns the program's arguments into player options, or into an exit status when the run should
 * end before it starts. Arguments are taken from left to right, and the first one that ends the
 * run decides the output and the status. Help and version go to standard output; errors go to
 * standard error through reportUsageError, which also supplies the status.
 */
#include "command_line.h"

#include <cstdio>
#include <string_view>

namespace {

// Used in the version line and in errors instead of argv[0], so the output does not depend on how
// the program was started.
constexpr const char* kProgram = "tirpa-brumli";

// The same words as the manual page, tirpa-brumli(6).
constexpr const char* kHelp =
    "Usage: tirpa-brumli [OPTION]...\n"
    "Tirpa the archer holds the sky against demons, ghosts and their boss: an arcade shooter\n"
    "played with the mouse, a finger or a gamepad in a 640 x 480 window.\n"
    "\n"
    "Options:\n"
    "  --fullscreen     start in fullscreen\n"
    "  --mute           start with all sound muted\n"
    "  -h, --help       print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Mouse and keys:\n"
    "  pointer          Tirpa follows it\n"
    "  left button      hold to shoot arrows\n"
    "  right button     the special attack; three fragments make one\n"
    "  F11, Alt+Enter   fullscreen on or off\n"
    "  Esc              leave fullscreen\n"
    "  P, Pause         pause or resume\n"
    "  M                mute or unmute all sound\n"
    "\n"
    "Touchscreen:\n"
    "  one finger       slide it anywhere: Tirpa moves as it moves; she shoots while it is down\n"
    "  second finger    the special attack, while it is down\n"
    "  tap              a click on the title and result screens\n"
    "\n"
    "Gamepad:\n"
    "  left stick, D-pad  Tirpa moves at a speed that follows the tilt\n"
    "  A, RT, RB          hold to shoot arrows; a click on the title and result screens\n"
    "  B, LT, LB          the special attack\n"
    "  Start              pause or resume; a pad unplugged in play pauses the game\n"
    "\n"
    "Files:\n"
#if defined(TB_PORTABLE_LINUX)
    // The portable folder (cmake/linux_portable.cmake) has no manual page of its own.
    "  The game reads its pictures from graphic/, its sounds from sound/ and its font,\n"
    "  VL Gothic, from font/ in the folder the program lies in, whatever folder it is\n"
    "  started from.\n";
#else
    "  The game reads its pictures from graphic/ and its sounds from sound/ in the folder it\n"
    "  is started in. The launcher, /usr/games/tirpa-brumli (games/ under the prefix of a\n"
    "  hand-made installation), starts it in /usr/share/games/tirpa-brumli (share/games/\n"
    "  tirpa-brumli under that prefix). Text is drawn in a Japanese monospace face that\n"
    "  fontconfig finds, such as VL Gothic.\n";
#endif

}  // namespace

const char* programVersion() { return TB_VERSION; }

int reportUsageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (try '%s --help')\n", program, message.c_str(), program);
    return kUsageErrorStatus;
}

// A status of 0 is still a filled optional, so callers must test whether a value is present, not
// whether it is non-zero. Options before a stopping argument are already stored: "--mute --help"
// sets mute, prints the help and gives 0.
std::optional<int> readCommandLine(int argc, const char* const* argv, PlayerOptions& options) {
    // Index 0 conventionally holds the program's name. With no further arguments the loop does not
    // run and options keep the values they came with.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "-h" || argument == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (argument == "--version") {
            std::printf("%s %s\n", kProgram, programVersion());
            return 0;
        } else {
            // Matching is on the whole argument, so "--fullscreen=1" or an empty argument also
            // ends here with status 2.
            return reportUsageError(kProgram, "unknown option '" + std::string(argument) + "'");
        }
    }
    return std::nullopt;
}

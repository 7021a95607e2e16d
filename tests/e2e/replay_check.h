// A real game's session run again by tirpa-trace --replay from the game's own report (its stderr,
// with TIRPA_SEED set): every frame must leave the state the real game reported.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

struct ReplayOutcome {
    int status = -1;     // tirpa-trace's exit status: 0 when every frame agreed
    long frames = 0;     // how many agreed, when all did
    std::string said;    // what it printed
};

// `reported` is the game's stderr; `trace` is a native tirpa-trace; `dataDir` holds the graphic/
// and sound/ the game loaded. The report is kept in the temporary folder when the replay fails
// (unless a failure is what the caller wants), and named in `said`.
inline ReplayOutcome replaySession(const std::string& reported, const std::string& trace, const std::string& dataDir,
                                   bool keepFailed = true) {
    const std::string report =
        (std::filesystem::temp_directory_path() / ("tirpa-replay-" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(report) << reported;
    const std::string command = trace + " --replay '" + report + "' --dir '" + dataDir + "' 2>&1";
    ReplayOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        outcome.said = "cannot run " + command;
        return outcome;
    }
    for (int c; (c = std::fgetc(pipe)) != EOF;) outcome.said += static_cast<char>(c);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const bool agreed =
        outcome.status == 0 && std::sscanf(outcome.said.c_str(), "replay: %ld frames agree", &outcome.frames) == 1;
    if (agreed || !keepFailed)
        std::filesystem::remove(report);
    else
        outcome.said += "(the report is kept in " + report + ")\n";
    return outcome;
}

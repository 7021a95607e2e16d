// Runs the tirpa-trace built beside the tests and keeps its output lines and exit status.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/wait.h>
#endif

// The status stays -1 if the pipe does not open or, outside Windows, if the shell that runs the
// tool ends by a signal.
struct Result {
    int status = -1;
    std::vector<std::string> lines;
};

#if defined(_WIN32)
// The tool is built beside this program. cmd.exe drops the outer pair of quotes.
inline std::string traceCommand(const std::string& args) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path tool = std::filesystem::path(self).parent_path() / "tirpa-trace.exe";
    return "\"\"" + tool.string() + "\" " + args + " 2>NUL\"";
}
// Binary mode hands over the bytes as written; text mode would turn CR LF into LF.
inline FILE* openPipe(const std::string& command) { return _popen(command.c_str(), "rb"); }
inline int exitStatus(FILE* pipe) { return _pclose(pipe); }
#else
inline std::string traceCommand(const std::string& args) { return std::string(TIRPA_TRACE) + " " + args + " 2>/dev/null"; }
inline FILE* openPipe(const std::string& command) { return popen(command.c_str(), "r"); }
// pclose returns a wait status with the exit code packed inside: on Linux an exit with 2 arrives
// as 512.
inline int exitStatus(FILE* pipe) {
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Reads to the end of the output before asking for the status, so the tool never stays blocked on
// a full pipe. Only a newline completes a line: "a\nb" yields just "a".
inline Result trace(const std::string& args) {
    Result r;
    FILE* pipe = openPipe(traceCommand(args));
    if (!pipe) return r;
    std::string line;
    // An int, so that a 0xFF byte is not taken for EOF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            r.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    r.status = exitStatus(pipe);
    return r;
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

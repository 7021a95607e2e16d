// The real game under a virtual X server: start Xvfb and the game, move and press the real mouse
// through XTest, read the window's pixels, close it as a window manager's close button does.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A picture as plain RGB rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // Mean absolute difference per channel over a region, 0..255.
    double meanDifference(const Picture& other, int x0, int y0, int x1, int y1) const;
    bool save(const std::string& path) const;
};

// Decodes a PNG file (through SDL_image) into a Picture; empty when it cannot be read.
Picture loadPicture(const std::string& path);

class VirtualDisplay {
public:
    // Starts Xvfb on a display number it finds free (or on `number`), 1024 x 768 x 24, -noreset.
    explicit VirtualDisplay(int number = -1);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool ok() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }
    Display* x() const { return display_; }

private:
    std::string name_;
    pid_t server_ = -1;
    Display* display_ = nullptr;
};

class GameProcess {
public:
    // Starts `binary` with `args` in `workDir` with the given environment additions (an empty value
    // unsets), in a process group of its own; its stderr is read line by line as it comes.
    GameProcess(const std::string& binary, const std::string& workDir,
                const std::map<std::string, std::string>& env, const std::vector<std::string>& args = {});
    ~GameProcess();  // kills the process group if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    pid_t pid() const { return pid_; }
    // The exit code once the process ended within the timeout; nothing if it still runs.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    // Waits for a stderr line, numbered `from` or later, that `match` accepts: its number, or nothing
    // when the time ran out or the process closed its stderr first.
    std::optional<std::size_t> waitForLine(std::size_t from, const std::function<bool(const std::string&)>& match,
                                           std::chrono::milliseconds timeout);
    std::size_t lineCount() const;
    std::string line(std::size_t number) const;
    std::string stderrText() const;

private:
    void readStderr(int fd);

    pid_t pid_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;  // complete lines, without their newline
    std::string partial_;
    bool closed_ = false;  // stderr reached its end
    std::optional<int> status_;
    std::thread reader_;
};

class GameWindow {
public:
    GameWindow(VirtualDisplay& display, pid_t pid);
    // Looks for the mapped top-level window of the process, or with `caption` when pid is 0 (a game
    // started by another program, such as strace). Once the game has presented a frame it is there.
    bool find(const std::string& caption = "Tirpa & Brumli");
    Window id() const { return window_; }
    std::string caption() const { return captionOf(window_); }
    std::string captionOf(Window w) const;
    Picture grab() const;
    // Moves the pointer to (x, y) in window pixels; they may lie outside the window.
    void moveTo(int x, int y) const;
    void press(int button) const;
    void release(int button) const;
    // A press and its release 1 ms later, as a quick tap on a touchpad makes them.
    void quickClick(int button) const;
    void sendClose() const;  // WM_DELETE_WINDOW client message

private:
    VirtualDisplay& display_;
    pid_t pid_;
    Window window_ = 0;
};

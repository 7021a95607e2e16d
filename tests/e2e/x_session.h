// The real game under a virtual X server: start Xvfb and the game, move and press the real mouse
// through XTest, read the window's pixels, close it as a window manager's close button does.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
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
    // Starts Xvfb on a free display number from first to last, 1024 x 768 x 24, -noreset.
    explicit VirtualDisplay(int first = 71, int last = 98);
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
    // unsets).
    GameProcess(const std::string& binary, const std::string& workDir,
                const std::map<std::string, std::string>& env, const std::vector<std::string>& args = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    pid_t pid() const { return pid_; }
    // The exit code once the process ended within the timeout; nothing if it still runs.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    std::string errPath_;
    std::optional<int> status_;
};

class GameWindow {
public:
    GameWindow(VirtualDisplay& display, pid_t pid);
    // Waits for a mapped top-level window of the process, or with `caption` when pid is 0 (a game
    // started by another program, such as strace).
    bool find(std::chrono::milliseconds timeout, const std::string& caption = "Tirpa & Brumli");
    Window id() const { return window_; }
    std::string caption() const { return captionOf(window_); }
    std::string captionOf(Window w) const;
    Picture grab() const;
    // Moves the pointer to (x, y) in window pixels; they may lie outside the window.
    void moveTo(int x, int y) const;
    void press(int button) const;
    void release(int button) const;
    // Press, hold 100 ms, release: two distinct events a frame apart at least.
    void click(int button = 1) const;
    void sendClose() const;  // WM_DELETE_WINDOW client message

private:
    VirtualDisplay& display_;
    pid_t pid_;
    Window window_ = 0;
};

void sleepMs(int ms);

#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double Picture::meanDifference(const Picture& other, int x0, int y0, int x1, int y1) const {
    if (width != other.width || height != other.height || width == 0) return 255.0;
    double sum = 0;
    long count = 0;
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x) {
            const Rgb& a = at(x, y);
            const Rgb& b = other.at(x, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            count += 3;
        }
    return count ? sum / static_cast<double>(count) : 255.0;
}

bool Picture::save(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<std::uint8_t>(at(x, y).r);
            row[x * 3 + 1] = static_cast<std::uint8_t>(at(x, y).g);
            row[x * 3 + 2] = static_cast<std::uint8_t>(at(x, y).b);
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Picture loadPicture(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.pixels.resize(static_cast<std::size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.pixels[static_cast<std::size_t>(y * s->w + x)] = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
    }
    SDL_FreeSurface(s);
    return p;
}

namespace {
// Windows come and go while the tests look at them; a request about one that is gone is no fault.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

VirtualDisplay::VirtualDisplay(int first, int last) {
    XSetErrorHandler(ignoreXErrors);
    for (int n = first; n <= last && !display_; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        name_ = ":" + std::to_string(n);
        server_ = fork();
        if (server_ == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !display_; ++i) {
            sleepMs(50);
            if (waitpid(server_, nullptr, WNOHANG) == server_) {
                server_ = -1;
                break;
            }
            display_ = XOpenDisplay(name_.c_str());
        }
        if (!display_ && server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

GameProcess::GameProcess(const std::string& binary, const std::string& workDir,
                         const std::map<std::string, std::string>& env, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char templ[] = "/tmp/tb-e2e-stderr-XXXXXX";
    const int fd = mkstemp(templ);
    errPath_ = templ;
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(workDir.c_str()) != 0) _exit(126);
        for (const auto& [key, value] : env) {
            if (value.empty()) unsetenv(key.c_str());
            else setenv(key.c_str(), value.c_str(), 1);
        }
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(fd, 2);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(fd);
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(errPath_.c_str());
}

std::optional<int> GameProcess::waitExit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : 1000 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        sleepMs(20);
    }
    return status_;
}

std::string GameProcess::stderrText() const {
    std::ifstream file(errPath_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

GameWindow::GameWindow(VirtualDisplay& display, pid_t pid) : display_(display), pid_(pid) {}

namespace {

long windowPid(Display* d, Window w) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

}  // namespace

bool GameWindow::find(std::chrono::milliseconds timeout, const std::string& caption) {
    Display* d = display_.x();
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                const bool ours = pid_ > 0 ? windowPid(d, children[i]) == pid_ : captionOf(children[i]) == caption;
                if (ours && XGetWindowAttributes(d, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    window_ = children[i];
                }
            }
            if (children) XFree(children);
        }
        if (window_) return true;
        sleepMs(20);
    }
    return false;
}

std::string GameWindow::captionOf(Window w) const {
    Display* d = display_.x();
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data)
        text.assign(reinterpret_cast<char*>(data), items);
    if (data) XFree(data);
    return text;
}

Picture GameWindow::grab() const {
    Picture p;
    Display* d = display_.x();
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window_, &a)) return p;
    XImage* image = XGetImage(d, window_, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return p;
    p.width = a.width;
    p.height = a.height;
    p.pixels.resize(static_cast<std::size_t>(a.width * a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long v = XGetPixel(image, x, y);
            p.pixels[static_cast<std::size_t>(y * a.width + x)] = {static_cast<int>((v >> 16) & 0xff),
                                                                   static_cast<int>((v >> 8) & 0xff),
                                                                   static_cast<int>(v & 0xff)};
        }
    XDestroyImage(image);
    return p;
}

void GameWindow::moveTo(int x, int y) const {
    Display* d = display_.x();
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(d, window_, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
    XFlush(d);
}

void GameWindow::press(int button) const {
    XTestFakeButtonEvent(display_.x(), static_cast<unsigned>(button), True, CurrentTime);
    XFlush(display_.x());
}

void GameWindow::release(int button) const {
    XTestFakeButtonEvent(display_.x(), static_cast<unsigned>(button), False, CurrentTime);
    XFlush(display_.x());
}

void GameWindow::click(int button) const {
    press(button);
    sleepMs(100);
    release(button);
}

void GameWindow::sendClose() const {
    Display* d = display_.x();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window_, False, NoEventMask, &event);
    XFlush(d);
}

/*
 * Runs the game as a child process under its own Xvfb server and gives tests its stderr lines,
 * window pixels and simulated mouse input. The display must be up first, since its name goes into
 * the game's environment and its connection serves each window request. One reader thread per game
 * collects stderr and then the exit status under a mutex, and a condition variable wakes the
 * waiting callers. Window calls depend on an earlier successful find, and the grabbed pixels are
 * compared with pictures decoded from files.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The end coordinates are exclusive and clipped to the picture, but the start is not checked, so
// x0 and y0 must not be negative. Pictures of different sizes score 255, the worst value, instead
// of being compared.
double Picture::meanDifference(const Picture& other, int x0, int y0, int x1, int y1) const {
    if (width != other.width || height != other.height || width == 0) return 255.0;
    double sum = 0;
    long count = 0;
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x) {
            const Rgb& a = at(x, y);
            const Rgb& b = other.at(x, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            // Three channels per pixel: a region where each pixel differs by 30 in red alone
            // scores 30 / 3 = 10.
            count += 3;
        }
    return count ? sum / static_cast<double>(count) : 255.0;
}

bool Picture::save(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, because SDL may pad a row beyond width * 3 bytes.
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
    // Whatever format the file has, the bytes read below then lie in the order R, G, B.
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

VirtualDisplay::VirtualDisplay(int number) {
    // Xlib's default handler ends the program on a protocol error. The handler is process-wide, so
    // it also covers any other display open in this process.
    XSetErrorHandler(ignoreXErrors);
    // Xvfb picks a free display number itself and writes it to the pipe once it takes connections.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    server_ = fork();
    if (server_ == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // Both pipe ends close on exec; clearing the flag here lets Xvfb inherit the write end
        // alone.
        fcntl(ready[1], F_SETFD, 0);
        const std::string fd = std::to_string(ready[1]);
        const std::string chosen = ":" + std::to_string(number);
        std::vector<const char*> args{"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-noreset",
                                      "-nolisten", "tcp"};
        if (number >= 0) args.insert(args.begin() + 1, chosen.c_str());
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // With the parent's copy of the write end closed, an Xvfb that dies early gives end of file at
    // once instead of a 30 second wait.
    close(ready[1]);
    std::string taken;
    pollfd wait{ready[0], POLLIN, 0};
    // Keeps the last byte read, so a newline here proves that the whole number arrived: "99\n"
    // leaves "99" in taken and makes the name ":99".
    char c = 0;
    while (server_ > 0 && poll(&wait, 1, 30000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') taken += c;
    close(ready[0]);
    if (c == '\n' && !taken.empty()) {
        name_ = ":" + taken;
        display_ = XOpenDisplay(name_.c_str());
    }
    // Without a connection the child is stopped and reaped here, and server_ goes back to -1 so
    // that the destructor does not signal that number again.
    if (!display_ && server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
}

VirtualDisplay::~VirtualDisplay() {
    // The connection closes before the server stops, since Xlib treats a lost connection as fatal
    // and ends the program.
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

namespace {

// The child's environment, made before fork: between fork and exec only plain system calls are safe.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The whole name up to '=' is compared, so a change to DISPLAY leaves DISPLAY_X alone.
        // Dropping the old entry first prevents duplicates and is all that unsetting takes.
        if (!changes.contains(entry.substr(0, entry.find('=')))) result.push_back(entry);
    }
    for (const auto& [key, value] : changes)
        if (!value.empty()) result.push_back(key + "=" + value);
    return result;
}

// The result points into the given strings, which must outlive it unchanged. The closing null is
// the end mark execve needs.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

GameProcess::GameProcess(const std::string& binary, const std::string& workDir,
                         const std::map<std::string, std::string>& env, const std::vector<std::string>& args) {
    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environmentWith(env);
    const std::vector<char*> argv = pointers(argStrings);
    const std::vector<char*> envp = pointers(envStrings);
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) {
        closed_ = true;
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Parent and child both set the group, so it exists whichever runs first after the fork;
        // the destructor's kill relies on it.
        setpgid(0, 0);
        // The folder changes before execve, so a relative binary path is resolved from workDir.
        if (chdir(workDir.c_str()) != 0) _exit(126);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        // The copy made by dup2 does not carry close-on-exec, so stderr stays open in the game
        // while the pipe's own descriptors close.
        dup2(err[1], 2);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // The reader would never see end of file while this process still held a write end.
    close(err[1]);
    if (pid_ > 0) setpgid(pid_, pid_);
    if (pid_ < 0) {
        close(err[0]);
        closed_ = true;
        return;
    }
    // Started last, because the thread uses pid_ and the other members at once.
    reader_ = std::thread([this, fd = err[0]] { readStderr(fd); });
}

void GameProcess::readStderr(int fd) {
    char buffer[4096];
    for (;;) {
        // The read blocks without the lock, so other threads can query the lines meanwhile.
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        std::lock_guard lock(mutex_);
        if (n <= 0) {
            // Text left without a newline at the end still counts as a line, so waitForLine can
            // match it.
            if (!partial_.empty()) lines_.push_back(std::move(partial_));
            partial_.clear();
            closed_ = true;
            changed_.notify_all();
            break;
        }
        partial_.append(buffer, static_cast<std::size_t>(n));
        // A chunk may hold several lines or part of one: "ab\ncd" adds the line "ab" and keeps
        // "cd" for the next read.
        for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            lines_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
        changed_.notify_all();
    }
    close(fd);
    // The end of stderr is the end of the process, or nearly: wait for it without reaping, so that
    // its number stays ours until the status is recorded under the lock.
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    std::lock_guard lock(mutex_);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Exit codes are read as signed bytes, so 255 becomes -1; a death by signal is 1000 plus its
    // number, so SIGKILL gives 1009.
    status_ = WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : 1000 + WTERMSIG(status);
    changed_.notify_all();
}

GameProcess::~GameProcess() {
    {
        // The lock keeps the reader from reaping the process between the status check and the
        // kill. It must be released before the join, as the reader takes it to finish.
        std::lock_guard lock(mutex_);
        if (pid_ > 0 && !status_) kill(-pid_, SIGKILL);
    }
    if (reader_.joinable()) reader_.join();
}

std::optional<int> GameProcess::waitExit(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // A process that never started has no status to wait for, so the call returns nothing at once.
    changed_.wait_for(lock, timeout, [&] { return status_.has_value() || pid_ <= 0; });
    return status_;
}

std::optional<std::size_t> GameProcess::waitForLine(std::size_t from,
                                                    const std::function<bool(const std::string&)>& match,
                                                    std::chrono::milliseconds timeout) {
    // One fixed deadline for the whole call, so a steady stream of lines that do not match cannot
    // extend it.
    const auto until = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    // The predicate runs with the mutex held, so it must not call this object's locking methods.
    // Each line is tested once, and those already stored are tested before closed_ is looked at,
    // so a match in the last output is still found.
    for (std::size_t next = from;;) {
        for (; next < lines_.size(); ++next)
            if (match(lines_[next])) return next;
        if (closed_ || !changed_.wait_until(lock, until, [&] { return closed_ || lines_.size() > next; }))
            return std::nullopt;
    }
}

std::size_t GameProcess::lineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::string GameProcess::line(std::size_t number) const {
    std::lock_guard lock(mutex_);
    return number < lines_.size() ? lines_[number] : std::string();
}

std::string GameProcess::stderrText() const {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const std::string& l : lines_) text += l + "\n";
    return text + partial_;
}

GameWindow::GameWindow(VirtualDisplay& display, pid_t pid) : display_(display), pid_(pid) {}

namespace {

long windowPid(Display* d, Window w) {
    // Looks the atom up without creating it; None means that no client has used the name on this
    // server yet.
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands over 32-bit property items as longs, even where a long has 64 bits, hence the
    // unsigned long read below.
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

}  // namespace

bool GameWindow::find(const std::string& caption) {
    Display* d = display_.x();
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are searched. They come in stacking order from the bottom
    // up, so the topmost match wins.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            const bool ours = pid_ > 0 ? windowPid(d, children[i]) == pid_ : captionOf(children[i]) == caption;
            if (ours && XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
                window_ = children[i];
        }
        if (children) XFree(children);
    }
    return window_ != 0;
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
    // The length is counted in 32-bit units, so 1024 allows up to 4096 bytes of caption.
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
    // A failed request gives an empty Picture; at() checks no bounds, so callers must not index
    // into one.
    if (!XGetWindowAttributes(d, window_, &a)) return p;
    XImage* image = XGetImage(d, window_, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return p;
    p.width = a.width;
    p.height = a.height;
    p.pixels.resize(static_cast<std::size_t>(a.width * a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // The masks fit a 24-bit visual with red in the high byte: 0xff8000 becomes {255, 128,
            // 0}.
            const unsigned long v = XGetPixel(image, x, y);
            p.pixels[static_cast<std::size_t>(y * a.width + x)] = {static_cast<int>((v >> 16) & 0xff),
                                                                   static_cast<int>((v >> 8) & 0xff),
                                                                   static_cast<int>(v & 0xff)};
        }
    XDestroyImage(image);
    return p;
}

// Each waits until the server has handled the event, so the game's next look at its input sees it.
void GameWindow::moveTo(int x, int y) const {
    Display* d = display_.x();
    int rootX = 0, rootY = 0;
    Window child;
    // XTest takes screen positions: with the window at (100, 50), the point (20, 30) becomes (120,
    // 80).
    XTranslateCoordinates(d, window_, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
    XSync(d, False);
}

void GameWindow::press(int button) const {
    // The event goes to wherever the pointer is, so move it over the window first. Buttons use X
    // numbering, where 1 is left and 3 is right.
    XTestFakeButtonEvent(display_.x(), static_cast<unsigned>(button), True, CurrentTime);
    XSync(display_.x(), False);
}

void GameWindow::release(int button) const {
    XTestFakeButtonEvent(display_.x(), static_cast<unsigned>(button), False, CurrentTime);
    XSync(display_.x(), False);
}

void GameWindow::quickClick(int button) const {
    XTestFakeButtonEvent(display_.x(), static_cast<unsigned>(button), True, CurrentTime);
    // The last argument is a delay in milliseconds. CurrentTime is 0, so the press goes out at
    // once and the release 1 ms later, and both may fall between two frames of the game.
    XTestFakeButtonEvent(display_.x(), static_cast<unsigned>(button), False, 1);
    XSync(display_.x(), False);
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
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(d, window_, False, NoEventMask, &event);
    // This only sends the request; the caller learns of the game's end through waitExit.
    XFlush(d);
}

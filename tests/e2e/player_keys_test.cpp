// The player's keys on the real game with real key events: fullscreen and back with the pointer
// still exact, a pause that freezes the game under a sign and resumes with the very next frame and
// no burst of frames, and keys that are never a click to the game.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include <X11/Xatom.h>

#include "real_game.h"
#include "support/poll_until.h"

namespace {

class RealGameKeys : public RealGame {
protected:
    void key(const std::string& name) {
        const std::string command = "DISPLAY=" + display->name() + " xdotool key " + name;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::pair<int, int> windowSize() {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display->x(), window->id(), &attributes);
        return {attributes.width, attributes.height};
    }

    // What the window shows or the X server says, looked at until it holds.
    template <typename Test>
    static bool lookUntil(Test test, std::chrono::milliseconds timeout = 10s) {
        return pollUntil(test, timeout, 20ms);
    }

    // Fullscreen is the window manager's business on X. Openbox adopts the game's window as it
    // starts and meanwhile parks the focus on its own check window, where a key is lost; the focus
    // the window had before any manager ran says nothing. So: wait until the manager has adopted
    // the window, ask it to activate the window, and wait until it says it did.
    void startWindowManager() {
        windowManager = std::make_unique<GameProcess>("/usr/bin/openbox", "/",
                                                      std::map<std::string, std::string>{{"DISPLAY", display->name()}},
                                                      std::vector<std::string>{"--sm-disable"});
        Display* x = display->x();
        const Atom wmState = XInternAtom(x, "WM_STATE", False);
        ASSERT_TRUE(lookUntil([&] { return hasProperty(window->id(), wmState); }))
            << "openbox did not adopt the game's window";
        std::ostringstream activate;
        activate << "DISPLAY=" << display->name() << " xdotool windowactivate " << window->id();
        ASSERT_EQ(std::system(activate.str().c_str()), 0);
        // The manager names the active window only once the window has the focus.
        const Atom active = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
        ASSERT_TRUE(lookUntil([&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(x, &focus, &revert);
            return windowProperty(DefaultRootWindow(x), active) == window->id() && focus == window->id();
        })) << "openbox did not give the game's window the focus";
    }

    bool hasProperty(Window of, Atom property) {
        int count = 0;
        Atom* names = XListProperties(display->x(), of, &count);
        const bool found = std::find(names, names + count, property) != names + count;
        if (names != nullptr) XFree(names);
        return found;
    }

    // A window-valued property of a window, None when it has none.
    Window windowProperty(Window of, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        Window value = None;
        if (XGetWindowProperty(display->x(), of, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &left,
                               &data) == Success &&
            data != nullptr && items == 1 && format == 32)
            value = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        if (data != nullptr) XFree(data);
        return value;
    }

    // White pixels of the pause sign in the middle of a 640 x 480 picture.
    static int signPixels(const Picture& shot) {
        int white = 0;
        for (int y = 200; y < 280; ++y)
            for (int x = 240; x < 400; ++x) {
                const Rgb& p = shot.at(x, y);
                white += p.r == 255 && p.g == 255 && p.b == 255;
            }
        return white;
    }

    // A frame the game presented letterboxed on the whole 1024 x 768 screen: black bands around
    // the 640 x 480 picture in the middle. A window that has only just grown shows what the screen
    // held before, or nothing, instead.
    static bool showsLetterboxedPicture(const Picture& shot) {
        if (shot.width != 1024 || shot.height != 768) return false;
        long lit = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const Rgb& p = shot.at(x, y);
                const bool black = p.r == 0 && p.g == 0 && p.b == 0;
                const bool inPicture = x >= 192 && x < 832 && y >= 144 && y < 624;
                if (!inPicture && !black) return false;
                lit += inPicture && !black;
            }
        return lit > 640 * 480 / 2;
    }

    // The archer back at (x, y) within a few frames: the window manager's last move of the window
    // and the pointer that follows it reach the game a frame or two after the window's new size.
    void expectArcherAt(int x, int y, const char* when) {
        const long last = latestFrame(*game) + 20;
        const auto r = waitReport(*game, [&](const FrameReport& f) { return (f.x == x && f.y == y) || f.frame >= last; });
        ASSERT_TRUE(r) << when;
        EXPECT_EQ(r->x, x) << when << ", frame " << r->frame;
        EXPECT_EQ(r->y, y) << when << ", frame " << r->frame;
    }

    std::unique_ptr<GameProcess> windowManager;
};

TEST_F(RealGameKeys, F11CoversTheScreenThePointerStaysExactAndF11ComesBack) {
    const Picture archer = loadPicture(kData + "/graphic/tirpa.png");
    ASSERT_GT(archer.width, 0);
    launch();
    startRun();
    startWindowManager();
    // Where the archer is before the switch (the manager's frame has moved the window under the
    // pointer since the run started).
    const auto before = waitFrames(2);
    ASSERT_TRUE(before);
    key("F11");
    ASSERT_TRUE(lookUntil([&] { return windowSize() == std::pair{1024, 768}; })) << "not fullscreen";
    // SDL puts the pointer back where it was in the window once the switch is done; the first
    // letterboxed frame comes after that, and only then is the pointer the test's to move.
    ASSERT_TRUE(lookUntil([&] { return showsLetterboxedPicture(window->grab()); })) << "no letterboxed frame";
    // The archer stayed where the player had it: the pointer is back over the same point of the
    // picture, which has moved to the middle of the screen.
    expectArcherAt(before->x, before->y, "after going fullscreen");
    // The picture at scale 1 in the middle of the 1024 x 768 screen: screen (392, 444) is the
    // surface's (200, 300), where the archer then stands.
    window->moveTo(392, 444);
    ASSERT_TRUE(waitReport(*game, [](const FrameReport& r) { return r.x == 200 && r.y == 300; }));
    // She is drawn there from the next frames on, unless an enemy is in front of her or a hit has
    // her blinking: the run is a real one, so a frame that shows her whole is waited for.
    Match m;
    EXPECT_TRUE(lookUntil([&] {
        m = findSprite(window->grab(), archer, 392, 444, 4);
        return m.score < 12;
    })) << "archer not found under the pointer in fullscreen, best " << m.score;
    EXPECT_EQ(m.x, 392);
    EXPECT_EQ(m.y, 444);
    key("F11");
    EXPECT_TRUE(lookUntil([&] { return windowSize() == std::pair{640, 480}; })) << "not back to a window";
    expectArcherAt(200, 300, "back in a window");
    closeAndExpectZero();
}

TEST_F(RealGameKeys, PFreezesTheGameUnderASignAndResumesWithTheNextFrameAndNoBurst) {
    launch({{"TIRPA_FRAME_STATS", "1"}});
    ASSERT_TRUE(waitFrame(12));
    key("m");
    key("p");
    key("p");
    key("m");
    EXPECT_TRUE(showsTitle()) << "a player's key started a run";
    startRun();

    key("p");
    ASSERT_TRUE(lookUntil([&] { return signPixels(window->grab()) > 100; })) << "no pause sign";
    const long last = latestFrame(*game);
    EXPECT_FALSE(waitFrame(last + 1, 1s)) << "a frame ran while paused";
    EXPECT_EQ(window->grab().meanDifference(window->grab(), 0, 0, 640, 480), 0);

    key("p");
    ASSERT_TRUE(waitFrame(last + 30));
    EXPECT_LT(signPixels(window->grab()), 10) << "the sign stayed";
    closeAndExpectZero();
    // The game went on from the frame it stopped at: every frame reported once, in order.
    long previous = 0;
    for (std::size_t n = 0; n < game->lineCount(); ++n)
        if (const auto r = parseReport(game->line(n))) {
            EXPECT_EQ(r->frame, previous + 1);
            EXPECT_EQ(r->frame > last ? r->screen : "Play", "Play") << "frame " << r->frame;
            previous = r->frame;
        }
    EXPECT_GE(previous, last + 30);

    // Frames made up for the pause would come as periods far shorter than 1/60 s.
    const std::string err = game->stderrText();
    const auto at = err.find("mean-period-ms ");
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_GT(std::atof(err.c_str() + at + 15), 16.0) << err.substr(at);
}

}  // namespace

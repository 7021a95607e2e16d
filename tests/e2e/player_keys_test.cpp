// The player's keys on the real game with real key events: fullscreen and back with the pointer
// still exact, a pause that freezes the picture under a sign and resumes without a burst of
// frames, and keys that are never a click to the game.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "real_game.h"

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

    // Fullscreen is the window manager's business on X: start one (after the game's window is
    // found, which it then adopts) and hand the window the focus again.
    void startWindowManager() {
        windowManager = std::make_unique<GameProcess>("/usr/bin/openbox", "/",
                                                      std::map<std::string, std::string>{{"DISPLAY", display->name()}},
                                                      std::vector<std::string>{"--sm-disable"});
        const Atom managerSelection = XInternAtom(display->x(), "WM_S0", False);
        ASSERT_TRUE(waitFor([&] { return XGetSelectionOwner(display->x(), managerSelection) != None; }, 10s))
            << "openbox did not take over the screen";
        std::ostringstream activate;
        activate << "DISPLAY=" << display->name() << " xdotool windowactivate --sync " << window->id();
        ASSERT_EQ(std::system(activate.str().c_str()), 0);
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

    std::unique_ptr<GameProcess> windowManager;
};

TEST_F(RealGameKeys, F11CoversTheScreenThePointerStaysExactAndF11ComesBack) {
    const Picture archer = loadPicture(kData + "/graphic/tirpa.png");
    ASSERT_GT(archer.width, 0);
    launch();
    startRun();
    startWindowManager();
    key("F11");
    ASSERT_TRUE(waitFor([&] { return windowSize() == std::pair{1024, 768}; }, 5s)) << "not fullscreen";
    // The picture at scale 1 in the middle of the 1024 x 768 screen: surface (200, 300) is at
    // screen (392, 444).
    window->moveTo(392, 444);
    Match best;
    ASSERT_TRUE(waitFor([&] {
        best = findSprite(window->grab(), archer, 392, 444, 4);
        return best.score < 12;
    }, 3s)) << "archer not found under the pointer in fullscreen";
    EXPECT_EQ(best.x, 392);
    EXPECT_EQ(best.y, 444);
    key("F11");
    EXPECT_TRUE(waitFor([&] { return windowSize() == std::pair{640, 480}; }, 5s)) << "not back to a window";
    closeAndExpectZero();
}

TEST_F(RealGameKeys, PFreezesThePictureUnderASignAndResumesWithoutABurstOfFrames) {
    launch();
    ASSERT_TRUE(waitFirstFrame());
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }, 3s));
    key("m");
    key("p");
    key("p");
    key("m");
    EXPECT_TRUE(showsTitle()) << "a player's key started a run";
    startRun();
    window->moveTo(320, 240);

    key("p");
    ASSERT_TRUE(waitFor([&] { return signPixels(window->grab()) > 100; }, 3s)) << "no pause sign";
    const Picture paused = window->grab();
    int unchanged = 0;  // play would move the background every frame
    ASSERT_TRUE(waitFor([&] { return window->grab().meanDifference(paused, 0, 0, 640, 480) == 0 && ++unchanged == 10; }, 3s))
        << "the picture kept changing while paused";

    key("p");
    EXPECT_TRUE(waitFor([&] { return signPixels(window->grab()) < 10; }, 3s)) << "still paused";
    EXPECT_TRUE(waitFor([&] { return window->grab().meanDifference(paused, 0, 0, 640, 480) > 1; }, 3s));
    closeAndExpectZero();

    // Frames made up for the pause would come as periods far shorter than 1/60 s.
    const std::string err = game->stderrText();
    const auto at = err.find("mean-period-ms ");
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_GT(std::atof(err.c_str() + at + 15), 16.0) << err;
}

}  // namespace

// The fixture of the end-to-end tests: a virtual X server, the real game in its data folder, and
// what a player sees of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "x_session.h"

using namespace std::chrono_literals;

inline const std::string kData = GAME_DATA_DIR;
// TB_E2E_GAME runs the same tests on another build of the game, such as the sanitizer build.
inline const std::string kGame = std::getenv("TB_E2E_GAME") ? std::getenv("TB_E2E_GAME") : GAME_BINARY;

struct Match {
    int x = 0, y = 0;
    double score = 1e9;  // mean difference over the sprite's visible pixels
};

// Finds a colour-keyed sprite near (cx, cy): the centre with the smallest mean difference.
inline Match findSprite(const Picture& screen, const Picture& sprite, int cx, int cy, int radius) {
    Match best;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const int left = x - sprite.width / 2, top = y - sprite.height / 2;
            double sum = 0;
            int count = 0;
            for (int sy = 0; sy < sprite.height; ++sy)
                for (int sx = 0; sx < sprite.width; ++sx) {
                    const Rgb& s = sprite.at(sx, sy);
                    if (s.r == 0 && s.g == 255 && s.b == 0) continue;
                    const int px = left + sx, py = top + sy;
                    if (px < 0 || py < 0 || px >= screen.width || py >= screen.height) {
                        sum += 255;
                    } else {
                        const Rgb& p = screen.at(px, py);
                        sum += (std::abs(p.r - s.r) + std::abs(p.g - s.g) + std::abs(p.b - s.b)) / 3.0;
                    }
                    ++count;
                }
            const double score = count ? sum / count : 1e9;
            if (score < best.score) best = {x, y, score};
        }
    return best;
}

class RealGame : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(display->ok()) << "Xvfb did not start";
        title = loadPicture(kData + "/graphic/タイトル画面.png");
        failed = loadPicture(kData + "/graphic/failed.png");
        ASSERT_EQ(title.width, 640);
        ASSERT_EQ(failed.width, 640);
    }

    void launch(std::map<std::string, std::string> env = {}) {
        env.emplace("DISPLAY", display->name());
        env.emplace("SDL_AUDIODRIVER", "dummy");
        env.emplace("TIRPA_FRAME_STATS", "1");
        game = std::make_unique<GameProcess>(kGame, kData, env);
        window = std::make_unique<GameWindow>(*display, game->pid());
        ASSERT_TRUE(window->find(10s)) << "no window; stderr: " << game->stderrText();
    }

    // Waits until the game has presented its first frame.
    bool waitFirstFrame() {
        for (int i = 0; i < 500; ++i) {
            if (game->stderrText().find("first-frame") != std::string::npos) return true;
            sleepMs(10);
        }
        return false;
    }

    bool showsTitle() { return window->grab().meanDifference(title, 0, 0, 640, 420) < 10; }
    bool showsGameOver() { return window->grab().meanDifference(failed, 0, 160, 640, 480) < 10; }

    template <typename Test>
    bool waitFor(Test test, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            if (test()) return true;
            sleepMs(30);
        }
        return false;
    }

    void startRun() {
        ASSERT_TRUE(waitFirstFrame());
        sleepMs(300);  // past the title's first eleven frames
        window->moveTo(320, 240);
        window->click();
        ASSERT_TRUE(waitFor([&] { return !showsTitle(); }, 2s)) << "a fresh click did not start play";
    }

    void closeAndExpectZero() {
        window->sendClose();
        const auto code = game->waitExit(5s);
        ASSERT_TRUE(code.has_value()) << "the game did not end after the close request";
        EXPECT_EQ(*code, 0) << game->stderrText();
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<GameWindow> window;
    Picture title, failed;
};


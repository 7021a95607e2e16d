// The fixture of the end-to-end tests: a virtual X server, the real game in its data folder, and
// what a player sees of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "x_session.h"

using namespace std::chrono_literals;

inline const std::string kData = GAME_DATA_DIR;
// TB_E2E_GAME runs the same tests on another build of the game, such as the sanitizer build.
inline const std::string kGame = std::getenv("TB_E2E_GAME") ? std::getenv("TB_E2E_GAME") : GAME_BINARY;

// The game's own report after each presented frame, asked for with TIRPA_PROGRESS.
struct FrameReport {
    long frame = 0;      // 1 is the first frame presented
    std::string screen;  // Title, Play or Result: where the game is after the frame
    int buttons = 0;     // the mouse buttons the frame read
    int x = 0, y = 0;    // and the pointer
};

inline std::optional<FrameReport> parseReport(const std::string& line) {
    FrameReport r;
    char screen[16] = {};
    if (std::sscanf(line.c_str(), "tirpa-progress frame %ld screen %15s buttons %d pointer %d %d", &r.frame, screen,
                    &r.buttons, &r.x, &r.y) != 5)
        return std::nullopt;
    r.screen = screen;
    return r;
}

// Generous: waiting costs only as long as the game takes, and a busy machine may take long.
inline constexpr std::chrono::milliseconds kPatience = 60s;

// The first report, from the latest one on, for which `holds` is true; nothing when the time ran
// out or the game ended first.
template <typename Holds>
std::optional<FrameReport> waitReport(GameProcess& game, Holds holds, std::chrono::milliseconds timeout = kPatience) {
    const std::size_t count = game.lineCount();
    const auto at = game.waitForLine(
        count > 0 ? count - 1 : 0,
        [&](const std::string& line) {
            const auto r = parseReport(line);
            return r && holds(*r);
        },
        timeout);
    if (!at) return std::nullopt;
    return parseReport(game.line(*at));
}

inline long latestFrame(const GameProcess& game) {
    for (std::size_t n = game.lineCount(); n > 0; --n)
        if (const auto r = parseReport(game.line(n - 1))) return r->frame;
    return 0;
}

// Waits until `count` more frames have been presented.
inline std::optional<FrameReport> waitFrames(GameProcess& game, long count) {
    const long target = latestFrame(game) + count;
    return waitReport(game, [&](const FrameReport& r) { return r.frame >= target; });
}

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

    void launch(std::map<std::string, std::string> env = {}, const std::string& binary = kGame,
                const std::string& workDir = kData) {
        env.emplace("DISPLAY", display->name());
        env.emplace("SDL_AUDIODRIVER", "dummy");
        env.emplace("TIRPA_PROGRESS", "1");
        game = std::make_unique<GameProcess>(binary, workDir, env);
        ASSERT_TRUE(waitFrame(1)) << "no frame presented; stderr: " << game->stderrText();
        window = std::make_unique<GameWindow>(*display, game->pid());
        ASSERT_TRUE(window->find()) << "no window; stderr: " << game->stderrText();
    }

    std::optional<FrameReport> waitFrame(long frame, std::chrono::milliseconds timeout = kPatience) {
        return waitReport(*game, [&](const FrameReport& r) { return r.frame >= frame; }, timeout);
    }
    std::optional<FrameReport> waitFrames(long count) { return ::waitFrames(*game, count); }
    std::optional<FrameReport> waitScreen(const std::string& screen, std::chrono::milliseconds timeout = kPatience) {
        return waitReport(*game, [&](const FrameReport& r) { return r.screen == screen; }, timeout);
    }
    // Presses or releases the left button and waits for the frame that read it.
    std::optional<FrameReport> press() {
        window->press(1);
        return waitReport(*game, [](const FrameReport& r) { return (r.buttons & kLeft) != 0; });
    }
    std::optional<FrameReport> release() {
        window->release(1);
        return waitReport(*game, [](const FrameReport& r) { return (r.buttons & kLeft) == 0; });
    }
    // Moves the pointer inside the window and waits for the frame that read it there.
    std::optional<FrameReport> moveTo(int x, int y) {
        window->moveTo(x, y);
        return waitReport(*game, [&](const FrameReport& r) { return r.x == x && r.y == y; });
    }
    // A press and a release the game reads in two different frames.
    bool click() { return press() && release(); }

    // The pictures of a screen the game stays on, a frame after it presented one.
    bool showsTitle() { return waitFrames(1) && window->grab().meanDifference(title, 0, 0, 640, 420) < 10; }
    bool showsGameOver() { return waitFrames(1) && window->grab().meanDifference(failed, 0, 160, 640, 480) < 10; }

    // How many pixels of a title screenshot the prompt's text changes from the title picture.
    int promptPixels(const Picture& shot) const {
        int changed = 0;
        for (int y = 435; y < 452; ++y)
            for (int x = 130; x < 560; ++x) {
                const Rgb &p = shot.at(x, y), &t = title.at(x, y);
                if (std::abs(p.r - t.r) + std::abs(p.g - t.g) + std::abs(p.b - t.b) > 120) ++changed;
            }
        return changed;
    }

    void startRun() {
        ASSERT_TRUE(waitFrame(12)) << "no twelfth frame: the first eleven ignore clicks";
        ASSERT_TRUE(moveTo(320, 240));
        ASSERT_TRUE(click());
        ASSERT_TRUE(waitScreen("Play")) << "a fresh click did not start play";
    }

    void closeAndExpectZero() {
        window->sendClose();
        const auto code = game->waitExit(kPatience);
        ASSERT_TRUE(code.has_value()) << "the game did not end after the close request";
        EXPECT_EQ(*code, 0) << game->stderrText();
    }

    static constexpr int kLeft = 1;  // the left button as the game reads it

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<GameWindow> window;
    Picture title, failed;
};


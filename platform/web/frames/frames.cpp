#include "frames.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "files/late_files.h"
#include "input/input.h"
#include "platform.h"
#include "sound/sound.h"
#include "text/text.h"
#include "video/video.h"
#include "web_pieces.h"

extern "C" {
void tb_web_frames_run();
// What the page is: bit 0 hidden, bit 1 without focus, bit 2 changed since the last call.
int tb_web_frames_page();
void tb_web_frames_fullscreen(int leave);
int tb_web_video_present();
}

namespace web_platform {

namespace {

constexpr int kPageHidden = 1;
constexpr int kPageWithoutFocus = 2;
constexpr int kPageChanged = 4;

// The page's clock (performance.now). The pacer only asks it the time: a page never sleeps.
class PageClock final : public PacerClock {
public:
    std::int64_t now() override { return static_cast<std::int64_t>(emscripten_get_now() * 1e6); }
    void sleepUntil(std::int64_t) override {}
    void relax() override {}
};

std::uint64_t nowMs() { return static_cast<std::uint64_t>(emscripten_get_now()); }

struct FramesState {
    FrameStep step = nullptr;
    FramesEnd end = nullptr;
    void* context = nullptr;
    bool playerPaused = false;
    bool padLost = false;
    bool hidden = false;
    bool withoutFocus = false;
    bool held = false;       // the ticks hold the game
    bool frameKept = false;  // the paused frame is kept, and shown dimmed under the sign
    bool presentedAny = false;
    std::uint64_t openedMs = 0;
    std::int64_t lastSample = 0;  // when the hands were last sampled; 0 after a pause
    PageClock clock;
    FramePacer pacer{clock};
};

std::optional<FramesState> gFrames;

bool gamePaused(const FramesState& f) { return f.hidden || f.withoutFocus || f.playerPaused || f.padLost; }

// The player's keys and buttons, and a lost pad found again; true when something changed.
void handleNews(FramesState& f, InputNews news) {
    // Any press resumes a game held by an unplugged pad; the pause's own key or button only resumes it.
    if (f.padLost && news.pressed) {
        f.padLost = false;
        const auto pause = std::find(news.actions.begin(), news.actions.end(), PlayerAction::TogglePause);
        if (pause != news.actions.end()) news.actions.erase(pause);
    }
    for (const PlayerAction action : news.actions) {
        switch (action) {
            case PlayerAction::TogglePause: f.playerPaused = !f.playerPaused; break;
            case PlayerAction::ToggleMute: muteSound(!soundMuted()); break;
            case PlayerAction::ToggleFullscreen: tb_web_frames_fullscreen(0); break;
            case PlayerAction::LeaveFullscreen: tb_web_frames_fullscreen(1); break;
            case PlayerAction::Ignore: break;
        }
    }
    // A pad that played and leaves pauses the game, as consoles do.
    if (news.padUnplugged) f.padLost = true;
}

// One animation frame; false once the game has ended (its end has run then).
bool tick() {
    if (!gFrames) return false;
    FramesState& f = *gFrames;
    const InputNews news = takeInputNews();
    bool changed = news.any;
    handleNews(f, news);
    const int page = tb_web_frames_page();
    f.hidden = (page & kPageHidden) != 0;
    f.withoutFocus = (page & kPageWithoutFocus) != 0;
    changed = changed || (page & kPageChanged) != 0;

    if (gamePaused(f)) {
        if (!f.held) pauseSound(true);
        f.held = true;
        // The player's pause and a lost pad show the last frame dimmed under the sign; again
        // after anything that may have cleared it.
        if ((f.playerPaused || f.padLost) && !f.frameKept) {
            keepPausedFrame();
            f.frameKept = true;
            changed = true;
        }
        if (f.frameKept && changed) showPausedFrame();
        return true;
    }
    if (f.held) {
        f.held = false;
        f.frameKept = false;
        pauseSound(false);
        forgetHandsBetweenFrames();
        f.lastSample = 0;
        f.pacer.resynchronise();
    }
    // The picture the page showed before the game (and the title's text) is what the first frame
    // draws over it.
    if (!f.presentedAny &&
        (firstFrameWaits(nowMs()) || (!textSettled() && nowMs() - f.openedMs < kFirstFilesWaitMs)))
        return true;
    // The frame drawn in an earlier tick is on the screen by now: the files it did not need may come.
    if (f.presentedAny) startFiles();
    const std::int64_t now = f.clock.now();
    if (!f.pacer.frameDue(now)) return true;
    const double seconds = padStepSeconds(static_cast<std::uint64_t>(f.lastSample), static_cast<std::uint64_t>(now),
                                          static_cast<std::uint64_t>(kNanosecondsPerSecond));
    f.lastSample = now;
    sampleFrameInput(seconds);
    if (f.step(f.context)) return true;
    f.end(f.context);  // shuts the platform down: f is gone
    return false;
}

}  // namespace

void openFrames() {
    gFrames.emplace();
    gFrames->openedMs = nowMs();
}

void closeFrames() { gFrames.reset(); }

}  // namespace web_platform

using namespace web_platform;

extern "C" EMSCRIPTEN_KEEPALIVE int tb_web_frames_tick() { return tick() ? 1 : 0; }

// The first tick goes at once, so that a frame drawn there shows at the browser's next paint; then
// the animation frames call it. The caller's stack is unwound: RunFrames does not return.
void RunFrames(FrameStep step, FramesEnd end, void* context) {
    if (!gFrames) return;
    gFrames->step = step;
    gFrames->end = end;
    gFrames->context = context;
    if (!tick()) return;
    tb_web_frames_run();
    emscripten_exit_with_live_runtime();
}

// A page is never closed under the game: the messages are the page's events, which its parts hear
// as they come.
int ProcessMessages() { return gFrames ? 0 : -1; }

// The frame is drawn on the canvas; the browser shows it when this animation frame ends, and the
// ticks keep the schedule.
int PresentFrame() {
    if (!gFrames) return -1;
    tb_web_video_present();
    gFrames->presentedAny = true;
    return 0;
}

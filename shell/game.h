// The whole program run: start-up, the main loop over the three screens, shutdown.
#pragma once

#include <cstdint>
#include <functional>

#include "assets.h"
#include "play_world.h"
#include "record_fields.h"
#include "screen_state.h"

// The shell's own variables beside the play world.
struct ShellState {
    ScreenState screen = ScreenState::Title;
    std::int32_t mouseButtons = 0;
    std::int32_t previousMouseButtons = 0;
};

template <typename P, typename Visit>
    requires SameRecord<P, ShellState>
constexpr void visitFields(P& s, Visit&& visit) {
    visit("screen", s.screen);
    visit("mouseButtons", s.mouseButtons);
    visit("previousMouseButtons", s.previousMouseButtons);
}
static_assert(listsEveryField<ShellState>());

struct Game {
    Assets assets;
    ShellState shell;
    PlayWorld world;
};

// Called after every frame, once previousMouseButtons is recorded: how tools watch a run (the soak
// also tops up the archer's lives through it to reach long boss fights).
using FrameObserver = std::function<void(Game&)>;

// The program: 0 after the window is closed, -1 when the platform cannot be started.
int runGame(const FrameObserver& afterFrame = {});

// One frame of each screen, ending with its PresentFrame.
void runTitleFrame(Game& game);
void runResultFrame(Game& game);
// The click of the Title and Result screens: the left button is held and the button value changed.
bool isClick(const ShellState& shell);

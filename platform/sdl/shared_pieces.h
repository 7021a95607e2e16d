// The pieces the layer shares with any other platform that shows the game on a screen
// (platform/shared/: the hands' rules, the player's keys, the 60 Hz schedule, the screen mapping and
// the pause sign), named inside the layer as its own.
#pragma once

#include "controls/player_actions.h"
#include "handles/handles.h"
#include "hands/hands.h"
#include "pacing/frame_pacer.h"
#include "screen/pause_sign.h"
#include "screen/screen_mapping.h"

namespace sdl_layer {
using namespace platform_shared;
}  // namespace sdl_layer

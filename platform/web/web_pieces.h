// The pieces the web platform shares with the desktop (platform/shared/), named inside the
// platform as its own.
#pragma once

#include "checks/ogg_check.h"
#include "checks/png_check.h"
#include "controls/player_actions.h"
#include "hands/hands.h"
#include "late_files/late_file_list.h"
#include "pacing/frame_pacer.h"
#include "screen/pause_sign.h"
#include "screen/screen_mapping.h"

namespace web_platform {
using namespace platform_shared;
}  // namespace web_platform

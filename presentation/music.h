// The four pieces of music: the shell's screens play two of them, the play frame the other two.
#pragma once

#include <cstdint>

#include "platform.h"

struct Music {
    std::int32_t titleAndHappyEnd = kInvalidHandle;
    std::int32_t stage = kInvalidHandle;
    std::int32_t boss = kInvalidHandle;
    std::int32_t gameOver = kInvalidHandle;
};

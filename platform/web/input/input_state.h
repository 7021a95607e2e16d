// The input's state while the platform runs: the page's events (page_events.cpp) feed it at once,
// the frames (input.cpp) read it.
#pragma once

#include "input.h"

namespace web_platform {

struct InputState {
    HandsState hands;  // hands.last: the snapshot the frame reads
    InputNews news;    // since the frames last took it
    // The next snapshot moves a pad's pointer for a nominal frame: the first one, or the first
    // after the game stood still, has no real time between frames to go by.
    bool nominalStep = true;
};

// Null while the input is closed: events that come then are dropped.
InputState* runningInput();

}  // namespace web_platform

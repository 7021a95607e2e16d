// The hands' events as any platform reports them: the desktop turns SDL's events into these
// records, and a page may turn its pointer, touch and gamepad events into the same. No place is
// in them: the mouse's place is read once a frame (FrameBegins), and a finger steers by its
// motion alone.
#pragma once

#include <cstdint>
#include <variant>

#include "pad_mapping.h"
#include "screen/screen_mapping.h"

namespace platform_shared {

using TouchId = std::int64_t;   // the touch device
using FingerId = std::int64_t;  // a finger on it, while it is down
using PadId = std::int32_t;     // a pad while it is plugged in; never negative

struct PointerMoved {};  // the mouse or a pen moved; never a mouse a system made from touches
struct PointerPressed {
    int buttons = 0;  // the game's mouse bits (platform.h)
};
struct FingerDown {
    TouchId touch = 0;
    FingerId finger = 0;
};
struct FingerMoved {
    TouchId touch = 0;
    FingerId finger = 0;
    double dx = 0;  // of the width of the area that takes touches
    double dy = 0;  // of its height
};
struct FingerUp {
    TouchId touch = 0;
    FingerId finger = 0;
};
struct PadAdded {
    PadId pad = 0;
};
struct PadRemoved {
    PadId pad = 0;
};
struct PadButtonChanged {
    PadId pad = 0;
    PadButton button = PadButton::South;
    bool down = false;
};
struct PadAxisMoved {
    PadId pad = 0;
    PadAxis axis = PadAxis::LeftX;
    int value = 0;
};

using HandEvent = std::variant<PointerMoved, PointerPressed, FingerDown, FingerMoved, FingerUp, PadAdded, PadRemoved,
                               PadButtonChanged, PadAxisMoved>;

// Surface pixels per unit of finger motion: the area that takes touches (a window, a page's
// canvas element) spans 0..1 in finger units.
struct FingerScale {
    double x = 0;
    double y = 0;
};

// A page's special-attack control: how many fingers press it now, and how many presses so far.
struct SpecialControl {
    int held = 0;
    int presses = 0;
};

// The frame begins: what its snapshot reads besides the events.
struct FrameBegins {
    SurfacePoint mouse;        // where the mouse points on the picture
    int mouseHeld = 0;         // the mouse buttons held now (the game's bits)
    FingerScale fingerScale;   // needed only while a finger leads
    SpecialControl control;
    double seconds = kNominalPadStep;  // since the last frame: how far a pad moves the pointer
};

}  // namespace platform_shared

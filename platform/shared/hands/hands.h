// Every hand the player uses (the mouse, fingers on a touchscreen, a page's special-attack
// control, game controllers) turned into the one snapshot a frame reads: a point on the surface and the mouse
// buttons. The game never learns which hand played.
//
// The mouse points where it is. The first finger down steers relatively: the pointer moves by
// the finger's motion, so the finger may rest anywhere and never hides the archer, and the left
// button is held while it is down (on the title and result screens a tap is a click). Any further
// finger, or the page's control, holds the right button. The hand used last is the one the
// snapshot follows; a finger taking over starts from where the pointer was, so nothing jumps.
// A pad steers the pointer at a speed from its stick or D-pad (pad_mapping.h), taking over the
// same way, and its buttons hold the mouse buttons. Every pad plugged in plays.
// A press and release that both fall between two frames still shows for one frame.
//
// The rules see only the records of hand_events.h: a platform turns its own events into them.
#pragma once

#include <array>

#include "hand_events.h"
#include "pad_mapping.h"
#include "screen/screen_mapping.h"

namespace platform_shared {

// The archer moves one and a half times the finger's motion over the picture, on any screen.
inline constexpr double kTouchGain = 1.5;
// Where the touch pointer starts when no mouse has pointed anywhere yet: left of the middle,
// facing the enemies.
inline constexpr SurfacePoint kTouchStart{kSurfaceWidth / 4, kSurfaceHeight / 2};
inline constexpr int kMaxFingers = 10;
inline constexpr int kMaxPads = 8;

struct HandSnapshot {
    SurfacePoint pointer;
    int buttons = 0;
};

struct Finger {
    TouchId touch = 0;
    FingerId id = 0;
    bool down = false;
};

// What a game controller holds now.
struct PadReading {
    PadId id = -1;     // -1: a free place
    int axisX = 0;     // the left stick
    int axisY = 0;
    unsigned held = 0; // padButtonBit for each button held
    int triggers = 0;  // the mouse buttons the triggers hold
};

struct HandsState {
    enum class Hand { Mouse, Touch, Pad };
    Hand active = Hand::Mouse;
    bool mouseSeen = false;   // a mouse event came: its point is a real place to start from
    int mousePresses = 0;     // buttons pressed since the last snapshot (the game's bits)
    std::array<Finger, kMaxFingers> fingers{};
    int steering = -1;        // the finger that steers, an index into fingers; -1 for none
    int tapped = 0;           // buttons whose finger went down since the last snapshot
    double pendingX = 0;      // the steering finger's motion since the last snapshot, in finger units
    double pendingY = 0;
    double pointerX = 0;      // the pointer of a finger or a pad, in surface pixels
    double pointerY = 0;
    int controlPresses = 0;   // the control's presses already seen
    std::array<PadReading, kMaxPads> pads{};
    PadId padLeading = -1;    // the pad used last
    int padPresses = 0;       // buttons a pad pressed since the last snapshot
    HandSnapshot last;        // the snapshot the frames read
};

// What an event means beyond the hands themselves.
enum class HandNews {
    None,
    PlayingPadUnplugged,  // the pad the snapshot followed is gone
};

HandNews applyHandEvent(HandsState& hands, const HandEvent& event);

// The frame's snapshot, kept as hands.last; it clears what happened since the last one.
HandSnapshot sampleHands(HandsState& hands, const FrameBegins& frame);

// After the game stood still (a pause): presses and motion made meanwhile are not played.
void forgetBetweenFrames(HandsState& hands, SpecialControl control);

}  // namespace platform_shared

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
#pragma once

#include <SDL.h>

#include <array>

#include "pad_mapping.h"
#include "screen_mapping.h"

namespace sdl_layer {

// The archer moves one and a half times the finger's motion over the picture, on any screen.
inline constexpr double kTouchGain = 1.5;
// Where the touch pointer starts when no mouse has pointed anywhere yet: left of the middle,
// facing the enemies.
inline constexpr SurfacePoint kTouchStart{kSurfaceWidth / 4, kSurfaceHeight / 2};
inline constexpr int kMaxFingers = 10;
inline constexpr int kMaxPads = 8;

// Surface pixels per unit of finger coordinate: SDL gives fingers in 0..1 across the area that
// takes touches (the window, or the page's canvas element).
struct FingerScale {
    double x = 0;
    double y = 0;
};

// A page's special-attack control: how many fingers press it now, and how many presses so far.
struct SpecialControl {
    int held = 0;
    int presses = 0;
};

struct HandSnapshot {
    SurfacePoint pointer;
    int buttons = 0;
};

struct Finger {
    SDL_TouchID touch = 0;
    SDL_FingerID id = 0;
    bool down = false;
};

// What a game controller holds now.
struct PadReading {
    SDL_JoystickID id = -1;  // -1: a free place
    int axisX = 0;           // the left stick
    int axisY = 0;
    unsigned held = 0;       // 1 << SDL_GameControllerButton for each button held
    int triggers = 0;        // the mouse buttons the triggers hold
};

// The hands' part of the input's state.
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
    SDL_JoystickID padLeading = -1;  // the pad used last
    int padPresses = 0;       // buttons a pad pressed since the last snapshot
    HandSnapshot last;
};

void mouseMoved(HandsState& hands);
void mousePressed(HandsState& hands, int gameButton);
void fingerDown(HandsState& hands, SDL_TouchID touch, SDL_FingerID id);
void fingerMoved(HandsState& hands, SDL_TouchID touch, SDL_FingerID id, double dx, double dy);
void fingerUp(HandsState& hands, SDL_TouchID touch, SDL_FingerID id);
void padConnected(HandsState& hands, SDL_JoystickID pad);
// True when the pad was the hand the snapshot followed.
bool padDisconnected(HandsState& hands, SDL_JoystickID pad);
void padButton(HandsState& hands, SDL_JoystickID pad, SDL_GameControllerButton button, bool down);
void padAxis(HandsState& hands, SDL_JoystickID pad, SDL_GameControllerAxis axis, int value);

// The frame's snapshot from the mouse's place and held buttons, the finger scale, the page's
// control and the time since the last frame (how far a pad moves the pointer); it clears what
// happened since the last one.
HandSnapshot sampleHands(HandsState& hands, SurfacePoint mouse, int mouseHeld, FingerScale scale,
                         SpecialControl control, double seconds = kNominalPadStep);

// After the game stood still (a pause): presses and motion made meanwhile are not played.
void forgetBetweenFrames(HandsState& hands, SpecialControl control);

}  // namespace sdl_layer

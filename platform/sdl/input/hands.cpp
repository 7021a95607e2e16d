/*
 * Merges mouse, fingers, pads and the on-screen control into one pointer and one set of button
 * bits per frame. The event functions only note in HandsState what is held, what was pressed and
 * which hand is active; sampleHands then builds the snapshot from the active hand and clears the
 * presses. A press released again before the next frame is thus still seen once. When fingers or a
 * pad take over, they continue from the last snapshot's pointer.
 */
#include "hands.h"

#include <algorithm>
#include <cmath>

#include "platform.h"

namespace sdl_layer {

namespace {

// What happened since the last snapshot: read by the one just taken, or not to be played.
void clearSinceSnapshot(HandsState& hands) {
    // Only movement and presses are cleared. Fingers down, held buttons and triggers stay, so
    // whatever is still held shows in the next snapshot too.
    hands.pendingX = hands.pendingY = 0;
    hands.tapped = 0;
    hands.mousePresses = 0;
    hands.padPresses = 0;
}

int findFinger(const HandsState& hands, SDL_TouchID touch, SDL_FingerID id) {
    for (int i = 0; i < kMaxFingers; ++i) {
        // A lifted finger leaves its ids in its place, so `down` must be tested as well or an old
        // entry would match.
        const Finger& f = hands.fingers[i];
        if (f.down && f.touch == touch && f.id == id) return i;
    }
    return -1;
}

// When nobody steers, steering is -1 and any finger down counts, so a second finger keeps the
// right button held after the steering one lifts.
bool anyOtherFinger(const HandsState& hands) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (hands.fingers[i].down && i != hands.steering) return true;
    return false;
}

double clampTo(double value, int size) { return std::clamp(value, 0.0, static_cast<double>(size - 1)); }

// A finger or a pad that takes over starts from the pointer the frames saw last, so the archer
// stays put; before any hand has pointed anywhere, from the touch start.
void takeOver(HandsState& hands, HandsState::Hand hand) {
    // The hand already in charge keeps its fractional position and the movement not yet sampled.
    if (hands.active == hand) return;
    // False only while the mouse is active without having moved or pressed yet; last.pointer then
    // holds no place a hand chose.
    const bool placed = hands.mouseSeen || hands.active != HandsState::Hand::Mouse;
    hands.active = hand;
    const SurfacePoint from = placed ? hands.last.pointer : kTouchStart;
    hands.pointerX = clampTo(from.x, kSurfaceWidth);
    hands.pointerY = clampTo(from.y, kSurfaceHeight);
    hands.pendingX = hands.pendingY = 0;
}

void takeOverByTouch(HandsState& hands) { takeOver(hands, HandsState::Hand::Touch); }

void takeOverByPad(HandsState& hands, SDL_JoystickID pad) {
    takeOver(hands, HandsState::Hand::Pad);
    // Set even when another pad was already active: the pad that acted last leads, and
    // padDisconnected compares against it.
    hands.padLeading = pad;
}

// An id of -1 marks an empty place, so searching for -1 finds a free one.
PadReading* findPad(HandsState& hands, SDL_JoystickID pad) {
    for (PadReading& p : hands.pads)
        if (p.id == pad) return &p;
    return nullptr;
}

// Joins the buttons of every connected pad, not just the leading one.
int padsHeld(const HandsState& hands) {
    int bits = 0;
    for (const PadReading& p : hands.pads) {
        if (p.id < 0) continue;
        bits |= p.triggers;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (p.held & (1u << b)) bits |= padButtonBits(static_cast<SDL_GameControllerButton>(b));
    }
    return bits;
}

}  // namespace

// Skips takeOver because the mouse brings its own position to each snapshot, so there is no
// pointer to carry over.
void mouseMoved(HandsState& hands) {
    hands.mouseSeen = true;
    hands.active = HandsState::Hand::Mouse;
}

void mousePressed(HandsState& hands, int gameButton) {
    mouseMoved(hands);
    hands.mousePresses |= gameButton;
}

void fingerDown(HandsState& hands, SDL_TouchID touch, SDL_FingerID id) {
    if (findFinger(hands, touch, id) >= 0) return;
    const auto free = std::find_if(hands.fingers.begin(), hands.fingers.end(), [](const Finger& f) { return !f.down; });
    if (free == hands.fingers.end()) return;  // more fingers than any hand has: the rest are ignored
    takeOverByTouch(hands);
    *free = Finger{touch, id, true};
    const int index = static_cast<int>(free - hands.fingers.begin());
    // The finger that steers is the left button and any further one the right. If the first lifts
    // while the second stays, a third finger steers and presses left, with right still held.
    if (hands.steering < 0) {
        hands.steering = index;
        hands.tapped |= kMouseLeft;
    } else {
        hands.tapped |= kMouseRight;
    }
}

void fingerMoved(HandsState& hands, SDL_TouchID touch, SDL_FingerID id, double dx, double dy) {
    const int index = findFinger(hands, touch, id);
    if (index < 0 || index != hands.steering) return;
    // Must come before the movement is added, since a change of hand zeroes the pending sums.
    takeOverByTouch(hands);
    hands.pendingX += dx;
    hands.pendingY += dy;
}

void fingerUp(HandsState& hands, SDL_TouchID touch, SDL_FingerID id) {
    const int index = findFinger(hands, touch, id);
    if (index < 0) return;
    // `tapped` is left alone, so a tap shorter than a frame still reaches the next snapshot.
    hands.fingers[index].down = false;
    // The other fingers keep what they hold; the next finger down steers.
    if (index == hands.steering) hands.steering = -1;
}

void padConnected(HandsState& hands, SDL_JoystickID pad) {
    if (findPad(hands, pad) != nullptr) return;
    PadReading* free = findPad(hands, -1);
    if (free != nullptr) *free = PadReading{pad};  // more pads than places: the rest are ignored
}

bool padDisconnected(HandsState& hands, SDL_JoystickID pad) {
    PadReading* p = findPad(hands, pad);
    if (p == nullptr) return false;
    *p = PadReading{};
    // The active hand stays Pad; the result tells the caller that the pad being played with has
    // gone.
    return hands.active == HandsState::Hand::Pad && hands.padLeading == pad;
}

void padButton(HandsState& hands, SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    PadReading* p = findPad(hands, pad);
    // The range check also keeps the shift below valid, as SDL's invalid button is -1.
    if (p == nullptr || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    const unsigned bit = 1u << button;
    if (!down) {
        p->held &= ~bit;
        return;
    }
    p->held |= bit;
    const int bits = padButtonBits(button);
    // The d-pad is let through even without button bits because it moves the pointer, so it has to
    // take over like a tilted stick.
    if (bits == 0 && (bit & kDpadButtons) == 0) return;  // Start and the rest do not play
    takeOverByPad(hands, pad);
    hands.padPresses |= bits;
}

void padAxis(HandsState& hands, SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    PadReading* p = findPad(hands, pad);
    if (p == nullptr) return;
    // SDL reports one axis per event, so both values are stored and the tilt is judged on the
    // pair.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        (axis == SDL_CONTROLLER_AXIS_LEFTX ? p->axisX : p->axisY) = value;
        // A stick resting in its dead zone, however it wobbles, leaves the mouse in charge.
        if (stickTilted(p->axisX, p->axisY)) takeOverByPad(hands, pad);
        return;
    }
    const int bits = padTriggerBits(axis);
    if (bits == 0) return;
    const bool was = (p->triggers & bits) != 0;
    const bool now = triggerHolds(was, value);
    // Axis events stream in while a trigger travels; only a change of state goes on, so one pull
    // adds one press.
    if (now == was) return;
    p->triggers ^= bits;
    if (now) {
        takeOverByPad(hands, pad);
        hands.padPresses |= bits;
    }
}

HandSnapshot sampleHands(HandsState& hands, SurfacePoint mouse, int mouseHeld, FingerScale scale,
                         SpecialControl control, double seconds) {
    // Compares a running count, so several presses between two frames make one right press. This
    // comes before the branches so that the same snapshot is already a touch one.
    if (control.presses != hands.controlPresses) {
        takeOverByTouch(hands);
        hands.tapped |= kMouseRight;
        hands.controlPresses = control.presses;
    }
    HandSnapshot now;
    if (hands.active == HandsState::Hand::Touch) {
        // The position keeps its fraction and only the result is floored: moving 0.4 a frame from
        // 10.0 gives 10, 10, 11. Movement past an edge is dropped at each snapshot, so turning
        // back moves the pointer at once.
        hands.pointerX = clampTo(hands.pointerX + hands.pendingX * scale.x * kTouchGain, kSurfaceWidth);
        hands.pointerY = clampTo(hands.pointerY + hands.pendingY * scale.y * kTouchGain, kSurfaceHeight);
        now.pointer = {static_cast<int>(std::floor(hands.pointerX)), static_cast<int>(std::floor(hands.pointerY))};
        now.buttons = hands.tapped | (hands.steering >= 0 ? kMouseLeft : 0) |
                      (anyOtherFinger(hands) || control.held > 0 ? kMouseRight : 0);
    } else if (hands.active == HandsState::Hand::Pad) {
        for (const PadReading& p : hands.pads) {
            if (p.id < 0) continue;
            const PadVelocity v = padVelocity(p.axisX, p.axisY, p.held);
            // The velocity is in surface pixels per second: 200 over 0.02 seconds moves 4 pixels.
            // All connected pads push the same pointer, so their movements add up.
            hands.pointerX = clampTo(hands.pointerX + v.x * seconds, kSurfaceWidth);
            hands.pointerY = clampTo(hands.pointerY + v.y * seconds, kSurfaceHeight);
        }
        now.pointer = {static_cast<int>(std::floor(hands.pointerX)), static_cast<int>(std::floor(hands.pointerY))};
        now.buttons = padsHeld(hands) | hands.padPresses;
    } else {
        now.pointer = mouse;
        now.buttons = mouseHeld | hands.mousePresses;
    }
    // Has to follow the branches that read these fields. It also drops presses noted for a hand
    // that is no longer active.
    clearSinceSnapshot(hands);
    hands.last = now;
    return now;
}

void forgetBetweenFrames(HandsState& hands, SpecialControl control) {
    clearSinceSnapshot(hands);
    // Taking over the current count keeps a control press made during the pause from looking new
    // in the next snapshot.
    hands.controlPresses = control.presses;
}

}  // namespace sdl_layer

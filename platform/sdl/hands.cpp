/*
 * Merges mouse, fingers and the special control into one pointer and one set of buttons per frame.
 * Events between frames only add up: finger movement as pending distance, presses as button bits.
 * sampleHands turns them into a snapshot and clears them, so a press released before the next
 * frame still shows in one. Only the active hand, mouse or touch, is reported.
 */
#include "hands.h"

#include <algorithm>
#include <cmath>

#include "platform.h"

namespace sdl_layer {

namespace {

int findFinger(const HandsState& hands, SDL_TouchID touch, SDL_FingerID id) {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = hands.fingers[i];
        if (f.down && f.touch == touch && f.id == id) return i;
    }
    return -1;
}

bool anyOtherFinger(const HandsState& hands) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (hands.fingers[i].down && i != hands.steering) return true;
    return false;
}

double clampTo(double value, int size) { return std::clamp(value, 0.0, static_cast<double>(size - 1)); }

// A touch that takes over starts from the pointer the frames saw last, so the archer stays put.
void takeOverByTouch(HandsState& hands) {
    // While touch is already active nothing is reset, so movement gathered since the last frame
    // survives a second finger.
    if (hands.active == HandsState::Hand::Touch) return;
    hands.active = HandsState::Hand::Touch;
    const SurfacePoint from = hands.mouseSeen ? hands.last.pointer : kTouchStart;
    hands.pointerX = clampTo(from.x, kSurfaceWidth);
    hands.pointerY = clampTo(from.y, kSurfaceHeight);
    hands.pendingX = hands.pendingY = 0;
}

}  // namespace

void mouseMoved(HandsState& hands) {
    hands.mouseSeen = true;
    hands.active = HandsState::Hand::Mouse;
}

void mousePressed(HandsState& hands, int gameButton) {
    mouseMoved(hands);
    hands.mousePresses |= gameButton;
}

void fingerDown(HandsState& hands, SDL_TouchID touch, SDL_FingerID id) {
    // A finger already known to be down adds no second tap.
    if (findFinger(hands, touch, id) >= 0) return;
    const auto free = std::find_if(hands.fingers.begin(), hands.fingers.end(), [](const Finger& f) { return !f.down; });
    if (free == hands.fingers.end()) return;  // more fingers than any hand has: the rest are ignored
    takeOverByTouch(hands);
    *free = Finger{touch, id, true};
    const int index = static_cast<int>(free - hands.fingers.begin());
    // With no steering finger, the new one steers and holds left, even if others are still down;
    // otherwise it means the right button.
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
    takeOverByTouch(hands);
    hands.pendingX += dx;
    hands.pendingY += dy;
}

void fingerUp(HandsState& hands, SDL_TouchID touch, SDL_FingerID id) {
    const int index = findFinger(hands, touch, id);
    if (index < 0) return;
    hands.fingers[index].down = false;
    // The other fingers keep what they hold; the next finger down steers.
    if (index == hands.steering) hands.steering = -1;
}

HandSnapshot sampleHands(HandsState& hands, SurfacePoint mouse, int mouseHeld, FingerScale scale,
                         SpecialControl control) {
    // Comparing counts catches a press already released: with 3 seen last and 5 now, one right tap
    // results and 5 is kept.
    if (control.presses != hands.controlPresses) {
        takeOverByTouch(hands);
        hands.tapped |= kMouseRight;
        hands.controlPresses = control.presses;
    }
    HandSnapshot now;
    if (hands.active == HandsState::Hand::Touch) {
        // The position keeps its fractions and only the snapshot is floored: from 100.5, two
        // frames of 0.25 report 100, then 101. Clamping the kept position means a finger pushed
        // past the edge moves the pointer back as soon as it turns.
        hands.pointerX = clampTo(hands.pointerX + hands.pendingX * scale.x * kTouchGain, kSurfaceWidth);
        hands.pointerY = clampTo(hands.pointerY + hands.pendingY * scale.y * kTouchGain, kSurfaceHeight);
        now.pointer = {static_cast<int>(std::floor(hands.pointerX)), static_cast<int>(std::floor(hands.pointerY))};
        now.buttons = hands.tapped | (hands.steering >= 0 ? kMouseLeft : 0) |
                      (anyOtherFinger(hands) || control.held > 0 ? kMouseRight : 0);
    } else {
        now.pointer = mouse;
        now.buttons = mouseHeld | hands.mousePresses;
    }
    // Cleared whichever hand is active, so nothing left by the other one surfaces in a later
    // frame.
    hands.pendingX = hands.pendingY = 0;
    hands.tapped = 0;
    hands.mousePresses = 0;
    hands.last = now;
    return now;
}

void forgetBetweenFrames(HandsState& hands, SpecialControl control) {
    hands.pendingX = hands.pendingY = 0;
    hands.tapped = 0;
    hands.mousePresses = 0;
    // Taking over the count keeps presses made meanwhile from becoming a tap. Fingers still down
    // stay recorded and go on holding their buttons.
    hands.controlPresses = control.presses;
}

}  // namespace sdl_layer

/*
 * Events and frames meet in one HandsState: applyHandEvent dispatches each event to a handler that
 * updates it, and sampleHands turns it into a snapshot once a frame. Handlers for played input
 * also choose the active hand, and the snapshot follows that hand alone. Held buttons persist in
 * the finger and pad records, while presses and finger motion gather in separate fields until a
 * snapshot or forgetBetweenFrames clears them. Touch and pads share one fractional pointer, which
 * takeOver seeds from the last snapshot, so sampleHands has to store its result.
 */
#include "hands.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <type_traits>

#include "platform.h"

namespace platform_shared {

namespace {

// What happened since the last snapshot: read by the one just taken, or not to be played.
void clearSinceSnapshot(HandsState& hands) {
    hands.pendingX = hands.pendingY = 0;
    hands.tapped = 0;
    hands.mousePresses = 0;
    hands.padPresses = 0;
}

// A finger is known by device and id together, since two devices may use the same id. Lifted
// fingers keep their old ids in the array, so `down` is checked too.
int findFinger(const HandsState& hands, TouchId touch, FingerId id) {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = hands.fingers[i];
        if (f.down && f.touch == touch && f.id == id) return i;
    }
    return -1;
}

// With no steering finger the index is -1, so every finger still down counts as another one.
bool anyOtherFinger(const HandsState& hands) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (hands.fingers[i].down && i != hands.steering) return true;
    return false;
}

// The last valid coordinate is size - 1: for a width of 640 the result stays within 0..639, and
// flooring it still gives a pixel on the surface.
double clampTo(double value, int size) { return std::clamp(value, 0.0, static_cast<double>(size - 1)); }

// A finger or a pad that takes over starts from the pointer the frames saw last, so the archer
// stays put; before any hand has pointed anywhere, from the touch start.
void takeOver(HandsState& hands, HandsState::Hand hand) {
    // The hand already in charge keeps its fractional pointer and its pending motion; a second pad
    // joining the first therefore moves nothing.
    if (hands.active == hand) return;
    // An active touch or pad has already been given a pointer by an earlier takeover, so only an
    // untouched mouse leads to the touch start.
    const bool placed = hands.mouseSeen || hands.active != HandsState::Hand::Mouse;
    hands.active = hand;
    const SurfacePoint from = placed ? hands.last.pointer : kTouchStart;
    hands.pointerX = clampTo(from.x, kSurfaceWidth);
    hands.pointerY = clampTo(from.y, kSurfaceHeight);
    // Motion gathered before another hand took over must not be added to the new starting point.
    hands.pendingX = hands.pendingY = 0;
}

void takeOverByTouch(HandsState& hands) { takeOver(hands, HandsState::Hand::Touch); }

void takeOverByPad(HandsState& hands, PadId pad) {
    takeOver(hands, HandsState::Hand::Pad);
    // Set even when a pad was already active, so the leading pad is the one used last.
    hands.padLeading = pad;
}

PadReading* findPad(HandsState& hands, PadId pad) {
    for (PadReading& p : hands.pads)
        if (p.id == pad) return &p;
    return nullptr;
}

// Both triggers and buttons of every pad are merged, so a mouse button stays held until the last
// control holding it is released.
int padsHeld(const HandsState& hands) {
    int bits = 0;
    for (const PadReading& p : hands.pads) {
        if (p.id < 0) continue;
        bits |= p.triggers;
        for (int b = 0; b < kPadButtonCount; ++b)
            if (p.held & (1u << b)) bits |= padButtonBits(static_cast<PadButton>(b));
    }
    return bits;
}

// Fingers and pads stay recorded while the mouse leads; what they hold shows again once their kind
// of hand takes over.
void mouseMoved(HandsState& hands) {
    hands.mouseSeen = true;
    hands.active = HandsState::Hand::Mouse;
}

void mousePressed(HandsState& hands, int gameButtons) {
    mouseMoved(hands);
    hands.mousePresses |= gameButtons;
}

void fingerDown(HandsState& hands, TouchId touch, FingerId id) {
    // A repeated down for a known finger must not take a second place or count as another tap.
    if (findFinger(hands, touch, id) >= 0) return;
    const auto free = std::find_if(hands.fingers.begin(), hands.fingers.end(), [](const Finger& f) { return !f.down; });
    if (free == hands.fingers.end()) return;  // more fingers than any hand has: the rest are ignored
    takeOverByTouch(hands);
    *free = Finger{touch, id, true};
    const int index = static_cast<int>(free - hands.fingers.begin());
    if (hands.steering < 0) {
        hands.steering = index;
        // The tap outlives the finger: if it lands and lifts between two frames, steering is back
        // at -1, but this bit still shows the left button for one snapshot.
        hands.tapped |= kMouseLeft;
    } else {
        hands.tapped |= kMouseRight;
    }
}

void fingerMoved(HandsState& hands, const FingerMoved& moved) {
    const int index = findFinger(hands, moved.touch, moved.finger);
    if (index < 0 || index != hands.steering) return;
    // The takeover comes before the sums because it clears the pending motion; the other order
    // would lose this event's share.
    takeOverByTouch(hands);
    hands.pendingX += moved.dx;
    hands.pendingY += moved.dy;
}

void fingerUp(HandsState& hands, TouchId touch, FingerId id) {
    const int index = findFinger(hands, touch, id);
    if (index < 0) return;
    hands.fingers[index].down = false;
    // The other fingers keep what they hold; the next finger down steers.
    if (index == hands.steering) hands.steering = -1;
}

void padAdded(HandsState& hands, PadId pad) {
    // A negative id would match the free places, which are marked with -1.
    if (pad < 0 || findPad(hands, pad) != nullptr) return;
    PadReading* free = findPad(hands, -1);
    if (free != nullptr) *free = PadReading{pad};  // more pads than places: the rest are ignored
}

// Emptying the place releases everything the pad held. The pad hand stays active, so the pointer
// remains where it was.
HandNews padRemoved(HandsState& hands, PadId pad) {
    PadReading* p = findPad(hands, pad);
    if (p == nullptr) return HandNews::None;
    *p = PadReading{};
    const bool leading = hands.active == HandsState::Hand::Pad && hands.padLeading == pad;
    return leading ? HandNews::PlayingPadUnplugged : HandNews::None;
}

void padButton(HandsState& hands, const PadButtonChanged& change) {
    PadReading* p = findPad(hands, change.pad);
    const int index = static_cast<int>(change.button);
    if (p == nullptr || index < 0 || index >= kPadButtonCount) return;
    const unsigned bit = padButtonBit(change.button);
    // A release changes only what is held: it never takes over, and a press already gathered for
    // the next snapshot stays.
    if (!change.down) {
        p->held &= ~bit;
        return;
    }
    p->held |= bit;
    const int bits = padButtonBits(change.button);
    // D-pad buttons pass although they hold no mouse button, because they steer and so must take
    // over.
    if (bits == 0 && (bit & kDpadButtons) == 0) return;  // Start and the rest do not play
    takeOverByPad(hands, change.pad);
    hands.padPresses |= bits;
}

void padAxis(HandsState& hands, const PadAxisMoved& moved) {
    PadReading* p = findPad(hands, moved.pad);
    if (p == nullptr) return;
    if (moved.axis == PadAxis::LeftX || moved.axis == PadAxis::LeftY) {
        (moved.axis == PadAxis::LeftX ? p->axisX : p->axisY) = moved.value;
        // A stick resting in its dead zone, however it wobbles, leaves the mouse in charge.
        if (stickTilted(p->axisX, p->axisY)) takeOverByPad(hands, moved.pad);
        return;
    }
    const int bits = padTriggerBits(moved.axis);
    if (bits == 0) return;
    const bool was = (p->triggers & bits) != 0;
    // The earlier state goes in because the threshold depends on it; only a change of state counts
    // as a press or release.
    const bool now = triggerHolds(was, moved.value);
    if (now == was) return;
    // The states differ here, so the exclusive or sets the bit on a press and clears it on a
    // release, leaving the other trigger's bit alone.
    p->triggers ^= bits;
    if (now) {
        takeOverByPad(hands, moved.pad);
        hands.padPresses |= bits;
    }
}

}  // namespace

HandNews applyHandEvent(HandsState& hands, const HandEvent& event) {
    return std::visit(
        [&hands](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PointerMoved>) mouseMoved(hands);
            else if constexpr (std::is_same_v<E, PointerPressed>) mousePressed(hands, e.buttons);
            else if constexpr (std::is_same_v<E, FingerDown>) fingerDown(hands, e.touch, e.finger);
            else if constexpr (std::is_same_v<E, FingerMoved>) fingerMoved(hands, e);
            else if constexpr (std::is_same_v<E, FingerUp>) fingerUp(hands, e.touch, e.finger);
            else if constexpr (std::is_same_v<E, PadAdded>) padAdded(hands, e.pad);
            else if constexpr (std::is_same_v<E, PadRemoved>) return padRemoved(hands, e.pad);
            else if constexpr (std::is_same_v<E, PadButtonChanged>) padButton(hands, e);
            else if constexpr (std::is_same_v<E, PadAxisMoved>) padAxis(hands, e);
            return HandNews::None;
        },
        event);
}

HandSnapshot sampleHands(HandsState& hands, const FrameBegins& frame) {
    const SpecialControl control = frame.control;
    const FingerScale scale = frame.fingerScale;
    // The page sends a running count, so a press that was already released is still noticed;
    // several presses between frames become one.
    if (control.presses != hands.controlPresses) {
        takeOverByTouch(hands);
        hands.tapped |= kMouseRight;
        hands.controlPresses = control.presses;
    }
    HandSnapshot now;
    if (hands.active == HandsState::Hand::Touch) {
        // A motion of 0.1 with a scale of 640 moves the pointer 0.1 * 640 * 1.5 = 96 pixels.
        hands.pointerX = clampTo(hands.pointerX + hands.pendingX * scale.x * kTouchGain, kSurfaceWidth);
        hands.pointerY = clampTo(hands.pointerY + hands.pendingY * scale.y * kTouchGain, kSurfaceHeight);
        now.pointer = {static_cast<int>(std::floor(hands.pointerX)), static_cast<int>(std::floor(hands.pointerY))};
        now.buttons = hands.tapped | (hands.steering >= 0 ? kMouseLeft : 0) |
                      (anyOtherFinger(hands) || control.held > 0 ? kMouseRight : 0);
    } else if (hands.active == HandsState::Hand::Pad) {
        // Each pad adds its own movement, so two pads pushing in different directions combine.
        for (const PadReading& p : hands.pads) {
            if (p.id < 0) continue;
            const PadVelocity v = padVelocity(p.axisX, p.axisY, p.held);
            hands.pointerX = clampTo(hands.pointerX + v.x * frame.seconds, kSurfaceWidth);
            hands.pointerY = clampTo(hands.pointerY + v.y * frame.seconds, kSurfaceHeight);
        }
        // Only the snapshot is rounded down. The fraction stays in the state, so a slow tilt
        // adding 0.4 pixels a frame still moves a pixel by the third frame.
        now.pointer = {static_cast<int>(std::floor(hands.pointerX)), static_cast<int>(std::floor(hands.pointerY))};
        now.buttons = padsHeld(hands) | hands.padPresses;
    } else {
        now.pointer = frame.mouse;
        now.buttons = frame.mouseHeld | hands.mousePresses;
    }
    // Cleared whichever hand was read, so presses of a hand that did not lead are not played
    // later.
    clearSinceSnapshot(hands);
    hands.last = now;
    return now;
}

void forgetBetweenFrames(HandsState& hands, SpecialControl control) {
    clearSinceSnapshot(hands);
    // Taking the current count as seen keeps a press made during the pause from looking new.
    hands.controlPresses = control.presses;
}

}  // namespace platform_shared

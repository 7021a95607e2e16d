// The hands' rules fed their plain records, as any platform feeds them: which hand leads, a
// finger's relative steering, the quick press that shows for one frame, the pad's dead zone,
// speed and triggers, and the news of the playing pad unplugged. Each case is a run of events and
// frames with the snapshot every frame must read.
#include "hands/hands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "platform.h"

using namespace platform_shared;

namespace {

constexpr int kL = kMouseLeft;
constexpr int kR = kMouseRight;
// 12.5 pixels in 1/64 s is a speed of 800 pixels a second. The half pixel is useful, as it shows
// whether fractions carry over from frame to frame.
constexpr double kPadFrame = 1.0 / 64;  // exact in binary: a full-tilt frame is 12.5 pixels

// A frame and the snapshot it must read. The finger scale is one surface pixel per 1/640 and
// 1/480 of the touch area: a window the size of the picture.
struct Frame {
    SurfacePoint expected;
    int buttons = 0;
    // Where the platform reports the mouse in this frame. It may differ from expected, which shows
    // that another hand leads and the mouse's place is ignored.
    SurfacePoint mouse{};
    int mouseHeld = 0;
};
using Step = std::variant<HandEvent, Frame>;

// The steps run in order on one state, so events placed between two frames count as having come
// between them.
struct Case {
    const char* what;
    std::vector<Step> steps;
};

Step frame(int x, int y, int buttons, SurfacePoint mouse = {}, int mouseHeld = 0) {
    return Frame{{x, y}, buttons, mouse, mouseHeld};
}

// Fingers on one screen; a pad's axis or button.
constexpr int kFull = 32767;
Step down(FingerId f) { return HandEvent{FingerDown{1, f}}; }
Step up(FingerId f) { return HandEvent{FingerUp{1, f}}; }
Step move(FingerId f, double dx, double dy) { return HandEvent{FingerMoved{1, f, dx, dy}}; }
Step axis(PadId pad, PadAxis which, int value) { return HandEvent{PadAxisMoved{pad, which, value}}; }
Step button(PadId pad, PadButton which, bool isDown) { return HandEvent{PadButtonChanged{pad, which, isDown}}; }
Step event(HandEvent e) { return e; }

constexpr int kStartX = kTouchStart.x;
constexpr int kStartY = kTouchStart.y;

// Plays one case from a fresh HandsState. Events go to applyHandEvent and are not judged by
// themselves; each frame is sampled and compared with what it must read. A failure names the case
// and the number of the frame, counted from 1 without the events.
void run(const Case& c) {
    SCOPED_TRACE(c.what);
    HandsState hands;
    int frameNumber = 0;
    for (const Step& step : c.steps) {
        if (const auto* e = std::get_if<HandEvent>(&step)) {
            applyHandEvent(hands, *e);
            continue;
        }
        const Frame& f = std::get<Frame>(step);
        FrameBegins begins;
        begins.mouse = f.mouse;
        begins.mouseHeld = f.mouseHeld;
        // Finger motion comes as a fraction of the touch area, so this scale turns a dx of 0.0625
        // into 40 pixels, and the steering factor of 1.5 makes that 60.
        begins.fingerScale = {kSurfaceWidth, kSurfaceHeight};
        begins.seconds = kPadFrame;
        const HandSnapshot s = sampleHands(hands, begins);
        ++frameNumber;
        EXPECT_EQ(s.pointer.x, f.expected.x) << "frame " << frameNumber;
        EXPECT_EQ(s.pointer.y, f.expected.y) << "frame " << frameNumber;
        EXPECT_EQ(s.buttons, f.buttons) << "frame " << frameNumber;
        // sampleHands also keeps its snapshot in hands.last, and the two must agree after every
        // frame.
        EXPECT_EQ(hands.last.pointer.x, s.pointer.x) << "the snapshot kept is not the one read";
        EXPECT_EQ(hands.last.buttons, s.buttons) << "the snapshot kept is not the one read";
    }
}

// The steering case moves by 0.125 in all: 0.125 * 640 * 1.5 = 120 pixels right. Upwards it is
// 0.03125 * 480 * 1.5 = 22.5, read as 23 because the position is rounded down, not towards the
// start. At the edge the excess is dropped: from 639 a motion of -0.015625 gives -15 and so 624 at
// once, and 11.25 down from 0 reads 11.
TEST(HandsRules, TheMouseAndFingers) {
    // Leading goes to the hand that acted last. When the mouse moves while a finger is down, the
    // finger's button disappears from the snapshot; it returns with the finger's next motion,
    // which steers on from the mouse's place: 10 - 60 stops at 0, with y still 20. In the
    // two-finger case, finger 2 keeps its role after finger 1 lifts, so finger 3 becomes the
    // steering one.
    const Case cases[] = {
        {"the mouse points where it is, with the buttons it holds",
         {event(PointerMoved{}), frame(5, 6, kR, {5, 6}, kR)}},
        {"a click quicker than a frame shows for one frame",
         {event(PointerPressed{kL}), frame(100, 100, kL, {100, 100}), frame(100, 100, 0, {100, 100})}},
        {"before any mouse, a finger starts left of the middle, steers by its motion times 1.5 and shoots",
         {down(1), frame(kStartX, kStartY, kL), move(1, 0.0625, -0.03125), move(1, 0.0625, 0),
          frame(kStartX + 120, kStartY - 23, kL), up(1), frame(kStartX + 120, kStartY - 23, 0)}},
        {"the finger's pointer stays on the picture and comes back from its edge at once",
         {down(1), move(1, 2, -2), frame(639, 0, kL), move(1, -0.015625, 0.015625), frame(624, 11, kL)}},
        {"a finger takes over where the mouse was, the mouse at its own place again",
         {event(PointerMoved{}), frame(300, 200, 0, {300, 200}), down(1), frame(300, 200, kL, {10, 10}),
          move(1, 0.0625, 0), frame(360, 200, kL, {10, 10}), event(PointerMoved{}), frame(10, 20, 0, {10, 20}),
          move(1, -0.0625, 0), frame(0, 20, kL)}},
        {"a tap quicker than a frame is a click",
         {down(1), up(1), frame(kStartX, kStartY, kL), frame(kStartX, kStartY, 0)}},
        {"a second finger holds the special attack and never steers; the next finger down steers",
         {down(1), down(2), move(2, 0.3, 0.3), frame(kStartX, kStartY, kL | kR), up(1),
          frame(kStartX, kStartY, kR), down(3), move(3, 0.0625, 0), frame(kStartX + 60, kStartY, kL | kR), up(2),
          frame(kStartX + 60, kStartY, kL)}},
        {"a finger up that never went down, or down twice, changes nothing",
         {up(7), down(1), down(1), frame(kStartX, kStartY, kL), frame(kStartX, kStartY, kL)}},
    };
    for (const Case& c : cases) run(c);
}

TEST(HandsRules, MoreFingersThanAHandHasAreIgnored) {
    Case c{"eleven fingers", {}};
    // One finger more than there are places. The first holds the left button and the second the
    // right, so the frame below reads both whether or not the last was taken; lifting the others
    // is what tells.
    for (FingerId f = 1; f <= kMaxFingers + 1; ++f) c.steps.push_back(down(f));
    c.steps.push_back(frame(kStartX, kStartY, kL | kR));
    for (FingerId f = 1; f <= kMaxFingers; ++f) c.steps.push_back(up(f));
    c.steps.push_back(frame(kStartX, kStartY, 0));  // the eleventh, were it taken, would still hold
    run(c);
}

// From 300 a full tilt gives 312.5, read as 312, then 325; were the fraction lost each frame, the
// second would read 324. Up on the D-pad takes 12.5 off and reads 13 less, again rounding down.
// Two pads at full tilt add up to 25 in one frame.
TEST(HandsRules, Pads) {
    // A trigger presses at 16384 and lets go below 8192, so a value wavering between the two
    // neither presses nor releases. A press shorter than a frame is shown once, but one that a
    // frame has already shown ends with its release. In the last case the pad's button stays held,
    // unseen, while the mouse leads and shows again when the stick takes over.
    const Case cases[] = {
        {"a stick resting in its dead zone leaves the mouse in charge",
         {event(PadAdded{1}), event(PointerMoved{}), frame(300, 200, 0, {300, 200}),
          axis(1, PadAxis::LeftX, kFull / 5), frame(50, 60, 0, {50, 60})}},
        {"the stick out of it takes over where the mouse was and moves at its speed",
         {event(PadAdded{1}), event(PointerMoved{}), frame(300, 200, 0, {300, 200}),
          axis(1, PadAxis::LeftX, kFull), frame(312, 200, 0, {50, 60}), frame(325, 200, 0, {50, 60})}},
        {"the D-pad steers at full tilt and shoots nothing",
         {event(PadAdded{1}), button(1, PadButton::DpadUp, true), frame(kStartX, kStartY - 13, 0),
          button(1, PadButton::DpadUp, false), frame(kStartX, kStartY - 13, 0)}},
        {"A holds the left button, B the right; a quick press shows for one frame",
         {event(PadAdded{1}), button(1, PadButton::South, true), frame(kStartX, kStartY, kL),
          button(1, PadButton::East, true), frame(kStartX, kStartY, kL | kR), button(1, PadButton::South, false),
          button(1, PadButton::East, false), frame(kStartX, kStartY, 0), button(1, PadButton::RightShoulder, true),
          button(1, PadButton::RightShoulder, false), frame(kStartX, kStartY, kL), frame(kStartX, kStartY, 0)}},
        {"Start and the other buttons are no mouse button and take nothing over",
         {event(PadAdded{1}), event(PointerMoved{}), button(1, PadButton::Start, true), button(1, PadButton::North, true),
          frame(40, 50, 0, {40, 50})}},
        {"a trigger holds from half its travel (taking over) until under a quarter",
         {event(PadAdded{1}), axis(1, PadAxis::RightTrigger, 16383), frame(0, 0, 0),
          axis(1, PadAxis::RightTrigger, 16384), frame(kStartX, kStartY, kL), axis(1, PadAxis::RightTrigger, 8192),
          frame(kStartX, kStartY, kL), axis(1, PadAxis::RightTrigger, 8191), frame(kStartX, kStartY, 0),
          axis(1, PadAxis::LeftTrigger, kFull), axis(1, PadAxis::LeftTrigger, 0), frame(kStartX, kStartY, kR)}},
        {"every pad plugged in plays, and its speeds add up",
         {event(PadAdded{1}), event(PadAdded{2}), axis(1, PadAxis::LeftX, kFull), axis(2, PadAxis::LeftX, kFull),
          frame(kStartX + 25, kStartY, 0)}},
        {"a pad never plugged in, or unplugged, plays nothing",
         {event(PadAdded{1}), event(PadRemoved{1}), button(1, PadButton::South, true), button(2, PadButton::South, true),
          axis(3, PadAxis::LeftX, kFull), event(PointerMoved{}), frame(7, 8, 0, {7, 8})}},
        {"the mouse takes over again at its own place; the pad's button held is not the mouse's",
         {event(PadAdded{1}), button(1, PadButton::South, true), frame(kStartX, kStartY, kL),
          event(PointerMoved{}), frame(100, 100, 0, {100, 100}), axis(1, PadAxis::LeftY, kFull),
          frame(100, 112, kL, {0, 0})}},
    };
    for (const Case& c : cases) run(c);
}

TEST(HandsRules, MorePadsThanPlacesAreIgnored) {
    Case c{"nine pads", {}};
    // Pads are numbered from 1, so kMaxPads is the last to find a place and kMaxPads + 1 is the
    // one turned away.
    for (PadId pad = 1; pad <= kMaxPads + 1; ++pad) c.steps.push_back(event(PadAdded{pad}));
    c.steps.push_back(event(PointerMoved{}));
    c.steps.push_back(button(kMaxPads + 1, PadButton::South, true));
    // The mouse still leads at its own place with no button, so the extra pad's press went
    // nowhere.
    c.steps.push_back(frame(3, 4, 0, {3, 4}));
    c.steps.push_back(button(kMaxPads, PadButton::South, true));
    // The last pad that fits does play: its button shows, and the pointer stays at 3, 4 where the
    // mouse was, although the mouse now reports 9, 9.
    c.steps.push_back(frame(3, 4, kL, {9, 9}));
    run(c);
}

// Only the pad the snapshot follows pauses the game when it leaves.
TEST(HandsRules, OnlyThePlayingPadUnpluggedIsNews) {
    // No frame is sampled in this test: applyHandEvent alone settles who leads and returns the
    // news.
    HandsState hands;
    applyHandEvent(hands, PadAdded{1});
    applyHandEvent(hands, PadAdded{2});
    EXPECT_EQ(applyHandEvent(hands, PadRemoved{2}), HandNews::None) << "a pad that did not play";
    applyHandEvent(hands, PadButtonChanged{1, PadButton::South, true});
    // Pad 1 did play, but this motion hands the lead to the mouse before the pad leaves.
    applyHandEvent(hands, PointerMoved{});
    EXPECT_EQ(applyHandEvent(hands, PadRemoved{1}), HandNews::None) << "the mouse leads";
    applyHandEvent(hands, PadAdded{3});
    // A tilt in the negative direction leaves the dead zone just as a positive one does, so pad 3
    // now leads.
    applyHandEvent(hands, PadAxisMoved{3, PadAxis::LeftY, -kFull});
    EXPECT_EQ(applyHandEvent(hands, PadRemoved{3}), HandNews::PlayingPadUnplugged);
    EXPECT_EQ(applyHandEvent(hands, PadRemoved{3}), HandNews::None) << "gone already";
}

// A page's control holds the right button while pressed, and a press released before the frame
// still counts once; pressing it is a touch, so it hands the pointer to the fingers.
TEST(HandsControl, ThePagesControlHoldsTheSpecialAttack) {
    HandsState hands;
    // The state is shared by all the calls below, each of which is the next frame. The control's
    // first number says whether it is held, and the second is a running count of presses that is
    // not reset between frames.
    const auto sample = [&hands](SpecialControl control) {
        FrameBegins frame;
        frame.mouse = {100, 100};
        frame.fingerScale = {640, 480};
        frame.control = control;
        return sampleHands(hands, frame);
    };
    EXPECT_EQ(sample({0, 0}).buttons, 0);
    const HandSnapshot pressed = sample({1, 1});
    EXPECT_EQ(pressed.buttons, kMouseRight);
    // The press moves the lead to the fingers, so the pointer stands at the touch start, not at
    // the mouse's place.
    EXPECT_EQ(pressed.pointer.x, kTouchStart.x);
    EXPECT_EQ(sample({1, 1}).buttons, kMouseRight) << "held";
    EXPECT_EQ(sample({0, 1}).buttons, 0) << "released";
    // Not held, but the count rose from 1 to 2 since the frame before, so a press came and went in
    // between. The same count in the next frame is no new press.
    EXPECT_EQ(sample({0, 2}).buttons, kMouseRight) << "a quick tap";
    EXPECT_EQ(sample({0, 2}).buttons, 0);
}

// After a pause nothing pressed or moved meanwhile is played, the control's presses included.
TEST(HandsRules, WhatCameBetweenFramesIsForgottenAfterAPause) {
    HandsState hands;
    applyHandEvent(hands, FingerDown{1, 1});
    FrameBegins begins;
    begins.fingerScale = {640, 480};
    // This frame shows finger 1's press, so what the last frame reads for it can come from its
    // being held.
    sampleHands(hands, begins);
    // If kept, this motion would shift the pointer by 0.5 * 640 * 1.5 = 480 pixels across and 360
    // down, before it is held to the picture.
    applyHandEvent(hands, FingerMoved{1, 1, 0.5, 0.5});
    applyHandEvent(hands, FingerDown{1, 2});
    applyHandEvent(hands, FingerUp{1, 2});
    // Takes 3 as the count already seen. Without that, the next frame would find a rise from 0 to
    // 3 and press the right button.
    forgetBetweenFrames(hands, {0, 3});
    begins.control = {0, 3};
    const HandSnapshot s = sampleHands(hands, begins);
    EXPECT_EQ(s.pointer.x, kTouchStart.x);
    EXPECT_EQ(s.pointer.y, kTouchStart.y);
    EXPECT_EQ(s.buttons, kMouseLeft) << "the finger still down holds; the tap and the control's presses are gone";
}

}  // namespace

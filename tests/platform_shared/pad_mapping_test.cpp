// A game controller's mapping onto a pointer speed and the mouse buttons: the stick's dead zone and
// curve, the D-pad, the triggers' two thresholds and the step taken over the real time between frames.
#include "hands/pad_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "hands/hands.h"

using namespace platform_shared;

namespace {

constexpr int kFull = 32767;

// A stick pushed `tilt` of the way from its centre (0..1), in axis units.
int axisAt(double tilt) { return static_cast<int>(std::lround(tilt * kFull)); }

TEST(PadMapping, StickResponseHasADeadZoneAFineCentreAndFullTiltAtTheEdge) {
    const std::tuple<double, double> cases[] = {
        {0.0, 0.0},
        {0.24, 0.0},                         // the dead zone's edge
        {0.24 + 0.076, 0.3 * 0.1 + 0.7 * 0.001},  // a tenth of the way past it: 0.4 px a frame
        {0.62, 0.3 * 0.5 + 0.7 * 0.125},     // halfway past it
        {1.0, 1.0},
        {1.3, 1.0},                          // a diagonal reads past 1 on a square stick
    };
    for (const auto& [tilt, expected] : cases) EXPECT_NEAR(stickResponse(tilt), expected, 1e-9) << "tilt " << tilt;
}

TEST(PadMapping, VelocityFromStickAndDpad) {
    constexpr unsigned kRight = padButtonBit(PadButton::DpadRight);
    constexpr unsigned kLeft = padButtonBit(PadButton::DpadLeft);
    constexpr unsigned kUp = padButtonBit(PadButton::DpadUp);
    const double diagonal = 800.0 / std::sqrt(2.0);
    struct Case {
        const char* what;
        int x, y;
        unsigned held;
        double vx, vy;
    };
    const Case cases[] = {
        {"full right", kFull, 0, 0, 800, 0},
        {"full left, SDL's extra step", -32768, 0, 0, -800, 0},
        {"full down", 0, kFull, 0, 0, 800},
        {"a square stick's corner is full tilt, not more", kFull, kFull, 0, diagonal, diagonal},
        {"rest off the centre inside the dead zone", 6000, -4000, 0, 0, 0},
        {"the dead zone is round: each axis in it, together out", axisAt(0.2), axisAt(0.2), 0,
         800 * stickResponse(std::hypot(0.2, 0.2)) / std::sqrt(2.0), 800 * stickResponse(std::hypot(0.2, 0.2)) / std::sqrt(2.0)},
        {"the D-pad is full tilt and wins over the stick", -kFull, 0, kRight, 800, 0},
        {"a D-pad diagonal is full tilt too", 0, 0, kUp | kLeft, -diagonal, -diagonal},
        {"left and right at once cancel", 0, 0, kLeft | kRight, 0, 0},
    };
    for (const Case& c : cases) {
        const PadVelocity v = padVelocity(c.x, c.y, c.held);
        EXPECT_NEAR(v.x, c.vx, 0.01) << c.what;
        EXPECT_NEAR(v.y, c.vy, 0.01) << c.what;
    }
}

TEST(PadMapping, TriggersPressPastHalfAndReleaseUnderAQuarter) {
    const std::tuple<bool, int, bool> cases[] = {
        {false, 16383, false}, {false, 16384, true}, {false, 12000, false},
        {true, 12000, true},   {true, 8192, true},   {true, 8191, false},
    };
    for (const auto& [held, value, expected] : cases)
        EXPECT_EQ(triggerHolds(held, value), expected) << "held " << held << " value " << value;
}

TEST(PadMapping, TheStepIsTheRealTimeBetweenFramesUpToAStall) {
    EXPECT_DOUBLE_EQ(padStepSeconds(0, 5000, 1000), 1.0 / 60) << "no frame before: a nominal one";
    EXPECT_DOUBLE_EQ(padStepSeconds(6000, 7000, 60000), 1.0 / 60);
    EXPECT_DOUBLE_EQ(padStepSeconds(6000, 8000, 60000), 1.0 / 30);
    EXPECT_DOUBLE_EQ(padStepSeconds(6000, 36000, 60000), kMaxPadStep) << "half a second's stall";
}

// The same second of full tilt at 30, 60 and 144 frames a second ends at the same place.
TEST(PadMapping, TheArcherIsAsFastAtAnyFrameRate) {
    for (const int rate : {30, 60, 144}) {
        HandsState hands;
        applyHandEvent(hands, PadAdded{1});
        applyHandEvent(hands, PadAxisMoved{1, PadAxis::LeftX, axisAt(0.62)});
        HandSnapshot s;
        FrameBegins frame;
        frame.seconds = 1.0 / rate;
        for (int i = 0; i < rate; ++i) s = sampleHands(hands, frame);
        EXPECT_EQ(s.pointer.x, kTouchStart.x + 190) << rate << " frames a second";
    }
}

}  // namespace

// The archer's steering and its arrows: firing, flight and removal.
#include "arrows.h"
#include "play_fixture.h"

// The archer may stand from 15 to 624 across and from 31 to 432 down, both ends included, and the
// rows try each bound and one pixel past it. One frame is enough for any distance, since the
// archer is put on the pointer and does not travel towards it.
TEST_F(PlayTest, SteeringPutsTheArcherOnThePointerInsideTheClamp) {
    struct Case {
        int pointerX, pointerY, x, y;
    } cases[] = {
        {0, 0, 15, 31},       {639, 479, 624, 432},  {700, -50, 624, 31},   {300, 200, 300, 200},
        {15, 31, 15, 31},     {14, 30, 15, 31},      {624, 432, 624, 432},  {625, 433, 624, 432},
        {-5000, 9000, 15, 432},
    };
    for (const Case& c : cases) {
        play(1, c.pointerX, c.pointerY);
        EXPECT_EQ(player().x, c.x) << c.pointerX << "," << c.pointerY;
        EXPECT_EQ(player().y, c.y) << c.pointerX << "," << c.pointerY;
    }
}

// The start at (700, 10) is outside the clamp on both axes. Ending at (624, 31) and not at the
// pointer's (300, 200) shows that the clamp runs even when steering is skipped.
TEST_F(PlayTest, ADownArcherStaysWhereItWasFiresNothingAndIsStillClamped) {
    player().lives = 0;
    player().x = 700;
    player().y = 10;
    play(3, 300, 200, kMouseLeft);
    EXPECT_EQ(player().x, 624);
    EXPECT_EQ(player().y, 31);
    for (const Arrow& a : world().arrows) EXPECT_EQ(a.active, 0);
    EXPECT_TRUE(effectsOfLastFrame().empty());
}

// The arrow starts at the archer's x and 5 pixels above it, and is not moved in its firing frame.
// Five moves later it is at 624 + 50 = 674, past the last allowed x of 671, and is removed in that
// frame.
TEST_F(PlayTest, AnArrowFliesTenPixelsAFrameAndLeavesAt674) {
    player().power = 3;
    play(1, 624, 200, kMouseLeft);
    const Arrow& arrow = world().arrows[15];
    ASSERT_EQ(arrow.active, 1);
    EXPECT_EQ(arrow.y, 195);
    EXPECT_EQ(arrow.power, 3);
    EXPECT_EQ(arrow.hitRadius, 4);
    std::vector<int> seen{arrow.x};
    for (int i = 0; i < 5; ++i) {
        play(1, 624, 200);
        seen.push_back(arrow.active ? arrow.x : -1);
    }
    EXPECT_EQ(seen, (std::vector<int>{624, 634, 644, 654, 664, -1}));
    // The record keeps the position at which it was removed; only the active flag says that the
    // slot is empty.
    EXPECT_EQ(arrow.x, 674);
}

// The first arrow has flown only from 100 to 340 by frame 25, so no slot is freed and the three
// shots take 15, 14 and 13 in turn.
TEST_F(PlayTest, AHeldButtonFiresEveryTenFramesIntoTheHighestFreeSlot) {
    std::vector<int> firingFrames;
    for (int frame = 1; frame <= 25; ++frame) {
        play(1, 100, 200, kMouseLeft);
        if (effectsOfLastFrame() == std::vector<std::string>{kShotSound}) firingFrames.push_back(frame);
    }
    EXPECT_EQ(firingFrames, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(world().arrows[15].active, 1);
    EXPECT_EQ(world().arrows[14].active, 1);
    EXPECT_EQ(world().arrows[13].active, 1);
    EXPECT_EQ(world().arrows[12].active, 0);
}

TEST_F(PlayTest, ArrowsTakeTheHighestFreeSlotAndAFullPoolRefusesWithoutTouchingTheCooldown) {
    // These arrows have no speed, so they stay inside the region and keep their slots taken for
    // the whole test.
    for (Arrow& a : world().arrows) a = flying(100, 300);
    world().arrows[3].active = 0;
    world().arrows[9].active = 0;
    play(1, 50, 100, kMouseLeft);
    EXPECT_EQ(world().arrows[9].active, 1);
    EXPECT_EQ(world().arrows[9].x, 50);
    EXPECT_EQ(world().arrows[3].active, 0);

    // Full: nothing is fired and the cooldown runs out as usual without being set again.
    world().arrows[3].active = 1;
    // Ten frames use up the cooldown set by the shot into slot 9. Had a refused shot set it again,
    // the archer could not fire in the very next frame once slot 6 is freed.
    play(10, 50, 100, kMouseLeft);
    EXPECT_EQ(player().fireCooldown, 0);
    EXPECT_TRUE(effectsOfLastFrame().empty());
    world().arrows[6].active = 0;
    play(1, 50, 100, kMouseLeft);
    EXPECT_EQ(world().arrows[6].active, 1);
    EXPECT_EQ(effectsOfLastFrame(), std::vector<std::string>{kShotSound});
}

TEST_F(PlayTest, EmptyArrowSlotsAreNotMovedAndStrayArrowsAreRemoved) {
    // An empty slot is rewritten whole when used again; moving it would only let it run away.
    world().arrows[0] = flying(100, 100, 10);
    world().arrows[0].active = 0;
    // With a speed of 10 and an acceleration of 5, a move of this slot would show in x or in vx,
    // so both are checked at the end.
    world().arrows[0].ax = 5;
    struct Case {
        int x, y;
        bool stays;
    } cases[] = {{-32, 100, true}, {-33, 100, false}, {671, 100, true},  {672, 100, false},
                 {100, -32, true},  {100, -33, false}, {100, 512, true},  {100, 513, false}};
    // Slot 0 holds the empty record, so row i goes into slot i + 1. The rows give the last
    // position kept and the first one removed on each side.
    for (std::size_t i = 0; i < std::size(cases); ++i) world().arrows[i + 1] = flying(cases[i].x, cases[i].y);
    removeStrayArrows(world().arrows);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(world().arrows[i + 1].active, cases[i].stays ? 1 : 0) << cases[i].x << "," << cases[i].y;
    moveArrows(world().arrows);
    EXPECT_EQ(world().arrows[0].x, 100);
    EXPECT_EQ(world().arrows[0].vx, 10);
}

// The play field: background scroll, archer, enemies, boss, explosions, projectiles, item, flash,
// and the order in which one frame lays them over each other.
#include <string>
#include <vector>

#include "frame_drawing.h"

namespace {

using Runs = std::vector<std::pair<std::string, int>>;

// A frame with something on every layer.
void fillBusyWorld(PlayWorld& w) {
    // The two background copies lie 640 pixels apart, so a scroll of -100 puts them at -100 and
    // 540, the first two pictures in the expected list.
    w.backgroundScroll = -100;
    w.player.x = 320;
    w.player.y = 240;
    w.player.lives = 3;
    w.player.specialStock = 2;
    w.player.fragments = 7;
    w.player.power = 4;
    // A boss is drawn 50 pixels left of its x, so 560 comes out as 510, and 14 is the first age
    // that shows boss_2.
    Enemy& boss = w.enemies[0];
    boss.active = 1;
    boss.kind = EnemyKind::Boss;
    boss.x = 560;
    boss.y = 240;
    boss.age = 14;
    // Ages 20 to 39 show an enemy's second picture, so age 25 gives akuma3_2.
    Enemy& akuma = w.enemies[3];
    akuma.active = 1;
    akuma.kind = EnemyKind::Akuma3;
    akuma.x = 400;
    akuma.y = 100;
    akuma.age = 25;
    // This slot stays inactive, which is what lets its explosion show: a live enemy would hide it.
    // A timer of 12 lies in the range 15 down to 11, which shows strip picture 4.
    Enemy& exploding = w.enemies[5];
    exploding.kind = EnemyKind::Ghost;
    exploding.x = 200;
    exploding.y = 300;
    exploding.explosionTimer = 12;
    Enemy& spent = w.enemies[6];  // explosion over: invisible
    spent.kind = EnemyKind::Akuma1;
    spent.x = 260;
    spent.y = 260;
    // The gaps between used slots matter: slot 4 is off, yet slot 9 must still appear, so drawing
    // may not stop at the first inactive slot.
    w.arrows[2] = Arrow{.active = 1, .kind = 0, .x = 330, .y = 235};
    w.arrows[4] = Arrow{.active = 0, .kind = 0, .x = 350, .y = 235};  // inactive slots keep their place but are not drawn
    w.arrows[9] = Arrow{.active = 1, .kind = 0, .x = 400, .y = 235};
    // Shots come out in slot order, not by kind, so kind 6 in slot 1 is expected before kind 1 in
    // slot 7.
    w.shots[1] = EnemyShot{.active = 1, .kind = 6, .x = 250, .y = 250};
    w.shots[7] = EnemyShot{.active = 1, .kind = 1, .x = 100, .y = 50};
    w.shots[8] = EnemyShot{.active = 0, .kind = 2, .x = 120, .y = 50};
    w.item = DropItem{.active = 1, .kind = ItemKind::PowerUp, .x = 150, .y = 150};
    // 58 leaves a remainder of 2 when divided by 4, which is in the white half of the flash, so
    // the full-screen rectangle belongs to this frame.
    w.specialTimer = 58;
}

}  // namespace

TEST_F(FrameDrawing, BusyFrameLaysEveryLayerInOrder) {
    fillBusyWorld(world());
    // The whole list is compared, so an extra, lost or swapped call fails the test. Later calls
    // paint over earlier ones: the flash comes after the item but before the first life icon, so
    // it whitens the field and leaves the display on top.
    const std::vector<std::string> expected = {
        R"(["ClearScreen"])",
        R"(["DrawImage",-100,0,"graphic\\back.png",1])",
        R"(["DrawImage",540,0,"graphic\\back.png",1])",
        R"(["DrawImageCentred",320,240,1,0,"graphic\\tirpa.png",1,0])",
        R"(["DrawImageCentred",510,240,1,0,"graphic\\boss_2.png",1,0])",
        R"(["DrawImageCentred",400,100,1,0,"graphic\\akuma3_2.png",1,0])",
        R"(["DrawImageCentred",200,300,1,0,"graphic\\bakuhatu.png#4",1,0])",
        R"(["DrawImageCentred",330,235,1,0,"graphic\\tirpa_ya.png",1,0])",
        R"(["DrawImageCentred",400,235,1,0,"graphic\\tirpa_ya.png",1,0])",
        R"(["DrawImageCentred",250,250,1,0,"graphic\\zangeki.png",1,0])",
        R"(["DrawImageCentred",100,50,1,0,"graphic\\akuma_1_tama.png",1,0])",
        R"(["DrawImageCentred",150,150,1,0,"graphic\\kyouka_no_yumiya.png",1,0])",
        R"(["DrawRectShape",0,0,640,480,[255,255,255],1])",
        R"(["DrawImage",0,0,"graphic\\heart_1.png",1])",
        R"(["DrawImage",32,0,"graphic\\heart_1.png",1])",
        R"(["DrawImage",64,0,"graphic\\heart_1.png",1])",
        R"(["DrawTextFormatted",200,0,[255,255,127],"必殺   × 2"])",
        R"(["DrawTextFormatted",200,16,[255,255,127],"かけら × 7"])",
        R"(["DrawTextFormatted",360,0,[127,255,127],"パワー 4"])",
        R"(["DrawTextDefault",0,464,"マウスで移動 左クリックで攻撃 右クリックで必殺技",[255,255,255],[0,0,0]])",
        R"(["PresentFrame"])",
    };
    EXPECT_EQ(drawFrame(), expected);
    // Drawing also advances the scroll, by one pixel after the pictures were placed: this frame
    // was drawn at -100 and the next one will be at -101.
    EXPECT_EQ(world().backgroundScroll, -101);
}

TEST_F(FrameDrawing, MissingBackgroundDrawsWithTheInvalidHandleAndChangesNothingElse) {
    fillBusyWorld(world());
    // The expected calls are taken from a frame with the picture present, then only the picture's
    // name is exchanged. That way the test shows that no other call depends on the file.
    std::vector<std::string> expected = drawFrame();
    for (std::string& call : expected) {
        // The quotes are part of the search text, so the JSON string is replaced by a bare number,
        // the form in which an invalid handle is recorded.
        const std::string name = R"("graphic\\back.png")";
        if (const auto at = call.find(name); at != std::string::npos) call.replace(at, name.size(), "-1");
    }

    restartWithout("graphic\\back.png");
    ASSERT_EQ(assets().play.background, kInvalidHandle);
    // The restart made a new Game, so the layers are set up again. This also puts the scroll back
    // to -100, which the first frame had moved to -101.
    fillBusyWorld(world());
    const std::vector<std::string> calls = drawFrame();
    EXPECT_EQ(calls, expected);
    // Index 0 is ClearScreen, so index 1 is the left background copy. Its literal text is checked
    // too, independent of the replacement above.
    EXPECT_EQ(calls[1], R"(["DrawImage",-100,0,-1,1])");
}

TEST_F(FrameDrawing, BackgroundMovesLeftOnePixelAFrameAndRepeatsEvery640) {
    struct Case {
        // Frame n is drawn at -((n - 1) % 640): frame 640 at -639, then frame 641 at 0 again.
        int frame, left;
    } cases[] = {{1, 0}, {2, -1}, {640, -639}, {641, 0}, {642, -1}};
    world().backgroundScroll = 0;  // as at the start of a run
    // Counts the frames already drawn. It carries on from case to case, so the cases must stay in
    // rising order.
    int frame = 0;
    for (const Case& c : cases) {
        // Stops one frame short, so that the draw after the loop is frame c.frame itself.
        while (frame < c.frame - 1) {
            drawFrame();
            ++frame;
        }
        const auto backs = drawFrame("DrawImage");
        ++frame;
        // The life icons are DrawImage calls as well, so more than two may come back. The
        // background copies are the first two.
        ASSERT_GE(backs.size(), 2u);
        EXPECT_EQ(backs[0], R"(["DrawImage",)" + std::to_string(c.left) + R"(,0,"graphic\\back.png",1])")
            << "frame " << c.frame;
        EXPECT_EQ(backs[1], R"(["DrawImage",)" + std::to_string(c.left + 640) + R"(,0,"graphic\\back.png",1])")
            << "frame " << c.frame;
    }
}

TEST_F(FrameDrawing, ArcherBlinksTwoFramesShownTwoHidden) {
    // The archer shows when invincibleTimer % 4 is 0 or 1 and is hidden at 2 or 3. So 84 and 89
    // show it (remainders 0 and 1), while 86 and 87 hide it.
    struct Case {
        int lives, deathDelay, invincibleTimer;
        const char* image;  // nullptr: nothing drawn
    } cases[] = {
        {5, 0, 0, "graphic\\tirpa.png"},    {5, 0, 1, "graphic\\tirpa.png"},  {5, 0, 2, nullptr},
        {5, 0, 3, nullptr},                 {4, 0, 84, "graphic\\tirpa.png"}, {4, 0, 86, nullptr},
        {4, 0, 87, nullptr},                {4, 0, 88, "graphic\\tirpa.png"}, {4, 0, 89, "graphic\\tirpa.png"},
        // the explosion blinks the same way after the last life
        {0, 119, 89, "graphic\\tirpa_bakuhatu.png#1"}, {0, 117, 87, nullptr},
        {0, 111, 81, "graphic\\tirpa_bakuhatu.png#2"},
    };
    for (const Case& c : cases) {
        player().x = 77;
        player().y = 88;
        player().lives = c.lives;
        player().deathDelay = c.deathDelay;
        player().invincibleTimer = c.invincibleTimer;
        // With no enemies or projectiles set up, the archer is the only centred sprite there can
        // be, so a hidden archer means an empty list.
        std::vector<Sprite> expected;
        if (c.image) expected.push_back({77, 88, c.image});
        EXPECT_EQ(drawSprites(), expected) << "invincibleTimer " << c.invincibleTimer;
    }
}

TEST_F(FrameDrawing, ArcherExplodesForThirtyFramesThenIsGoneUntilTheRunEnds) {
    player().lives = 0;
    // A timer of 0 is in the visible half of the blink, so a missing sprite below can only come
    // from the death delay.
    player().invincibleTimer = 0;
    std::vector<std::string> shown;
    // deathDelay is 119 in the first frame drawn after the last life is lost, 0 in the last one
    for (int delay = 119; delay >= 0; --delay) {
        player().deathDelay = delay;
        const auto sprites = drawSprites();
        ASSERT_LE(sprites.size(), 1u);
        shown.push_back(sprites.empty() ? "nothing" : sprites[0].image);
    }
    // In terms of deathDelay: 119 to 116 show picture 1, 115 to 111 picture 2, 110 to 106 picture
    // 3, 105 to 101 picture 4, 100 to 91 picture 5, and 90 to 1 nothing. At 0 the normal picture
    // is back although lives is still 0.
    const Runs expected = {{"graphic\\tirpa_bakuhatu.png#1", 4}, {"graphic\\tirpa_bakuhatu.png#2", 5},
                           {"graphic\\tirpa_bakuhatu.png#3", 5}, {"graphic\\tirpa_bakuhatu.png#4", 5},
                           {"graphic\\tirpa_bakuhatu.png#5", 10}, {"nothing", 90},
                           {"graphic\\tirpa.png", 1}};
    EXPECT_EQ(runsOf(shown), expected);
}

TEST_F(FrameDrawing, LiveEnemiesAlternateTwoPicturesEveryTwentyFrames) {
    // The picture follows from age / 20: an even result gives the first and an odd one the second.
    // Age 45 gives 2, so akuma3_1; age 70 gives 3, so Ghost_2. The heart has the same file name in
    // both places.
    struct Case {
        EnemyKind kind;
        int age;
        const char* image;  // nullptr: nothing drawn
    } cases[] = {
        {EnemyKind::Akuma1, 1, "graphic\\akuma1_1.png"},   {EnemyKind::Akuma1, 19, "graphic\\akuma1_1.png"},
        {EnemyKind::Akuma1, 20, "graphic\\akuma1_2.png"},  {EnemyKind::Akuma1, 39, "graphic\\akuma1_2.png"},
        {EnemyKind::Akuma1, 40, "graphic\\akuma1_1.png"},  {EnemyKind::Akuma2, 25, "graphic\\akuma2_2.png"},
        {EnemyKind::Akuma3, 45, "graphic\\akuma3_1.png"},  {EnemyKind::Heart, 5, "graphic\\heart_2.png"},
        {EnemyKind::Heart, 30, "graphic\\heart_2.png"},    {EnemyKind::Ghost, 10, "graphic\\Ghost_1.png"},
        {EnemyKind::Ghost, 70, "graphic\\Ghost_2.png"},    {EnemyKind::None, 10, nullptr},
        {static_cast<EnemyKind>(7), 10, nullptr},
    };
    for (const Case& c : cases) {
        Enemy& e = world().enemies[2];
        e.active = 1;
        e.kind = c.kind;
        e.age = c.age;
        e.explosionTimer = 15;  // a slot can be filled while its last explosion runs; live slots hide it
        e.x = 450;
        e.y = 120;
        auto sprites = drawSprites();
        // The archer stands at its default position 0, 0 and is drawn in these frames too. It is
        // taken out so that only the enemy remains to compare.
        std::erase(sprites, Sprite{0, 0, "graphic\\tirpa.png"});
        std::vector<Sprite> expected;
        if (c.image) expected.push_back({450, 120, c.image});
        EXPECT_EQ(sprites, expected) << "kind " << c.kind << " age " << c.age;
    }
}

TEST_F(FrameDrawing, BossShowsThreePicturesBySevenFramesFiftyPixelsLeftOfItsCentre) {
    Enemy& boss = world().enemies[0];
    boss.active = 1;
    boss.kind = EnemyKind::Boss;
    boss.x = 540;
    boss.y = 200;
    player().invincibleTimer = 2;  // keeps the archer out of the picture
    std::vector<std::string> shown;
    for (int age = 0; age <= 90; ++age) {
        boss.age = age;
        const auto sprites = drawSprites();
        // This has to stop the test, since sprites[0] is read next.
        ASSERT_EQ(sprites.size(), 1u) << "age " << age;
        EXPECT_EQ(sprites[0].x, 490);
        EXPECT_EQ(sprites[0].y, 200);
        shown.push_back(sprites[0].image);
    }
    // age 0 while entering, then 1..13 frame 0, 14..20 frame 1, 21..27 frame 2, and every 21 again
    Runs expected = {{"graphic\\boss_1.png", 14}, {"graphic\\boss_2.png", 7}, {"graphic\\boss_3.png", 7}};
    // The first 28 ages are covered above, and three rounds of 21 add 63, which makes the 91 ages
    // from 0 to 90.
    for (int cycle = 0; cycle < 3; ++cycle)
        for (const char* image : {"graphic\\boss_1.png", "graphic\\boss_2.png", "graphic\\boss_3.png"})
            expected.emplace_back(image, 7);
    EXPECT_EQ(runsOf(shown), expected);
}

TEST_F(FrameDrawing, ExplosionsRunTwentyNineFramesWhereTheEnemyIsNow) {
    // The boss sits in slot 1 here, not in slot 0 as elsewhere, so the 50 pixel shift is shown to
    // follow the kind and not the slot.
    struct Case {
        EnemyKind kind;
        int drawnLeftBy;
    } cases[] = {{EnemyKind::Akuma2, 0}, {EnemyKind::Ghost, 0}, {EnemyKind::Boss, 50}};
    player().invincibleTimer = 2;  // keeps the archer out of the picture
    for (const Case& c : cases) {
        Enemy& e = world().enemies[1];
        // An active slot would show the live picture instead of the explosion.
        e.active = 0;
        e.kind = c.kind;
        e.y = 210;
        std::vector<std::string> shown;
        // 29 in the frame of the removal, counted down to 0; a boss's timer runs on below 0
        for (int timer = 29; timer >= -3; --timer) {
            e.explosionTimer = timer;
            // The x moves from 300 at timer 29 to 213 at timer 0, so a position remembered from
            // the moment of the hit would fail the check below.
            e.x = 300 - 3 * (29 - timer);  // it drifts on while exploding
            const auto sprites = drawSprites();
            ASSERT_LE(sprites.size(), 1u);
            if (!sprites.empty()) {
                EXPECT_EQ(sprites[0].x, e.x - c.drawnLeftBy) << "kind " << c.kind;
                EXPECT_EQ(sprites[0].y, 210);
            }
            shown.push_back(sprites.empty() ? "nothing" : sprites[0].image);
        }
        // Timers 29 to 26 show picture 1, 25 to 21 picture 2, 20 to 16 picture 3, 15 to 11 picture
        // 4 and 10 to 1 picture 5. The four empty frames are 0, -1, -2 and -3, so a negative timer
        // must not index the strip.
        const Runs expected = {{"graphic\\bakuhatu.png#1", 4}, {"graphic\\bakuhatu.png#2", 5},
                               {"graphic\\bakuhatu.png#3", 5}, {"graphic\\bakuhatu.png#4", 5},
                               {"graphic\\bakuhatu.png#5", 10}, {"nothing", 4}};
        EXPECT_EQ(runsOf(shown), expected) << "kind " << c.kind;
    }
}

TEST_F(FrameDrawing, ProjectilesAndItemUseTheirKindsPicture) {
    player().invincibleTimer = 2;  // keeps the archer out of the picture
    world().arrows[15] = Arrow{.active = 1, .kind = 0, .x = 10, .y = 20};
    // The kind doubles as slot and as x, so a wrong picture or a wrong order can be told from the
    // sprite. Kind 4 is left out because its table entry holds no picture.
    for (int kind : {1, 2, 3, 5, 6}) world().shots[static_cast<std::size_t>(kind)] = EnemyShot{.active = 1, .kind = kind, .x = kind, .y = 30};
    const std::vector<Sprite> projectiles = {
        {10, 20, "graphic\\tirpa_ya.png"},    {1, 30, "graphic\\akuma_1_tama.png"},
        {2, 30, "graphic\\akuma_2_tama.png"}, {3, 30, "graphic\\akuma_3_tama.png"},
        {5, 30, "graphic\\ghost_tama.png"},   {6, 30, "graphic\\zangeki.png"},
    };
    struct Case {
        ItemKind kind;
        const char* image;
    } items[] = {{ItemKind::Heal, "graphic\\heart_1.png"},
                 {ItemKind::PowerUp, "graphic\\kyouka_no_yumiya.png"},
                 {ItemKind::Fragment, "graphic\\hissatuwaza_parts.png"},
                 // kinds the game never makes draw nothing rather than a neighbouring table's picture
                 {ItemKind::None, "-1"},
                 {static_cast<ItemKind>(4), "-1"}};
    for (const Case& c : items) {
        // The item is active even for kinds without a picture. The draw call is still made then,
        // with the invalid handle, so a sprite named "-1" is expected and not a shorter list.
        world().item = DropItem{.active = 1, .kind = c.kind, .x = 90, .y = 95};
        std::vector<Sprite> expected = projectiles;
        expected.push_back({90, 95, c.image});
        EXPECT_EQ(drawSprites(), expected) << "item kind " << c.kind;
    }
}

TEST_F(FrameDrawing, SpecialAttackFlashesTwoFramesWhiteTwoNormal) {
    // The screen is white when specialTimer % 4 is 2 or 3: 59 and 58 give 3 and 2, while 57 and 56
    // give 1 and 0.
    struct Case {
        int specialTimer;
        bool white;
    } cases[] = {{59, true}, {58, true}, {57, false}, {56, false}, {55, true},
                 {3, true},  {2, true},  {1, false},  {0, false}};
    const std::string flash = R"(["DrawRectShape",0,0,640,480,[255,255,255],1])";
    for (const Case& c : cases) {
        world().specialTimer = c.specialTimer;
        const auto rects = drawFrame("DrawRectShape");
        EXPECT_EQ(rects, c.white ? std::vector<std::string>{flash} : std::vector<std::string>{})
            << "specialTimer " << c.specialTimer;
    }
    int whiteFrames = 0;  // over one whole attack, first drawn with 59
    // The 60 timer values form 15 groups of four with two white frames in each, which gives the 30
    // below.
    for (int timer = 59; timer >= 0; --timer) {
        world().specialTimer = timer;
        whiteFrames += static_cast<int>(drawFrame("DrawRectShape").size());
    }
    EXPECT_EQ(whiteFrames, 30);
}

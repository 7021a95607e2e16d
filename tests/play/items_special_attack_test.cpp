// The drop item's collection, drift and removal, and the special attack.
#include "items.h"
#include "special_attack.h"
#include "play_fixture.h"

// The rows go through a whole played frame, and restart() gives each a fresh run, so the power of
// 1 and stock of 0 they build on do not carry over. The item counts as collected only if its
// effect, its sound and its removal all fall within that one frame.
TEST_F(PlayTest, CollectingAnItemAppliesItsKindAndTheItemIsGoneTheSameFrame) {
    struct Case {
        ItemKind kind;
        std::int32_t lives, fragments;
        std::int32_t livesAfter, powerAfter, stockAfter, fragmentsAfter;
        std::vector<std::string> effects;
    } cases[] = {
        {ItemKind::Heal, 5, 0, 6, 1, 0, 0, {kHealSound}},
        {ItemKind::PowerUp, 5, 0, 5, 2, 0, 0, {kPowerSound}},
        {ItemKind::Fragment, 5, 0, 5, 1, 0, 1, {}},
        {ItemKind::Fragment, 5, 1, 5, 1, 0, 2, {}},
        {ItemKind::Fragment, 5, 2, 5, 1, 1, 0, {}},  // the third makes a stock, silently
        {ItemKind::Heal, 0, 0, 0, 1, 0, 0, {}},      // a down archer only makes it vanish
    };
    for (const Case& c : cases) {
        restart();
        player().lives = c.lives;
        // The pointer steers a living archer here anyway, but the row with no lives is not
        // steered, so without these two lines the item would miss it.
        player().x = 300;  // where a down archer stays
        player().y = 200;
        player().fragments = c.fragments;
        // In the PowerUp row the archer ends at power 2 while this arrow must still read 1, which
        // shows that the power is held by the arrow from the moment it is fired.
        world().arrows[0] = flying(100, 50, 10);  // in flight: keeps the power it was fired with
        // After the drift the item is 24 pixels from the archer at 300. Tested before its move it
        // would be 26 away and would not touch, so the row also fixes the order: move first,
        // collect after.
        world().item = DropItem{.active = 1, .kind = c.kind, .x = 326, .y = 200, .vx = -2, .hitRadius = 8};  // drifts to 324: just touching
        play(1, 300, 200);
        const std::string label = "kind " + std::to_string(static_cast<int>(c.kind)) + ", fragments " + std::to_string(c.fragments);
        EXPECT_EQ(player().lives, c.livesAfter) << label;
        EXPECT_EQ(player().power, c.powerAfter) << label;
        EXPECT_EQ(player().specialStock, c.stockAfter) << label;
        EXPECT_EQ(player().fragments, c.fragmentsAfter) << label;
        EXPECT_EQ(effectsOfLastFrame(), c.effects) << label;
        EXPECT_EQ(world().item.active, 0) << label;
        EXPECT_EQ(world().arrows[0].power, 1) << label;
    }
}

// The enemy has no hit points, so the frame removes it and drops an item exactly where the archer
// stands. The item is gone by the end of the same frame, yet the lives stay at 5 and no sound
// starts: an item that appears already touching is taken away without being collected.
TEST_F(PlayTest, AnItemDroppedOntoTheArcherVanishesWithoutEffect) {
    player().invincibleTimer = 50;  // the enemy's body costs nothing here
    place(6, EnemyKind::Akuma1, 300, 200, 0);
    headless::pushRandom({0, 0});  // the enemy's fire draws on every call; then the item: a heal
    play(1, 300, 200);
    EXPECT_EQ(world().enemies[6].active, 0);
    EXPECT_EQ(world().item.active, 0);
    // Removal clears the active flag and leaves the kind, so the drawn heal can still be read from
    // a slot that is empty again.
    EXPECT_EQ(world().item.kind, ItemKind::Heal);
    EXPECT_EQ(player().lives, 5);
    EXPECT_TRUE(effectsOfLastFrame().empty());
}

// The item falls 2 pixels a frame from 600 to -34, which is 634 / 2 = 317 frames. It passes the
// archer's x of 300 but stays 300 pixels above, so the edge alone can remove it. The kind is left
// to an unscripted draw because nothing here depends on it.
TEST_F(PlayTest, AnItemDriftsLeftAndVanishesWhereItsXBecomesMinus34) {
    Enemy enemy;
    enemy.x = 600;
    enemy.y = 100;
    dropItem(world().item, enemy);
    player().x = 300;
    player().y = 400;
    int frames = 0;
    std::int32_t lastSeen = 0;
    // The frame limit ends the loop if the item is not removed, so a failure shows as a wrong
    // count and not as a hang.
    while (world().item.active == 1 && frames < 1000) {
        // Read before the move, this ends as the last position at which the item was still
        // present: -32 stays and -34 goes.
        lastSeen = world().item.x;
        moveItem(world().item);
        removeItem(world().item, player());
        ++frames;
    }
    EXPECT_EQ(frames, 317);
    EXPECT_EQ(lastSeen, -32);
    EXPECT_EQ(world().item.x, -34);
    // Once gone it stays where it was.
    moveItem(world().item);
    EXPECT_EQ(world().item.x, -34);
}

// The attack sets the timer to 60 and the same frame counts it down to 59, so it reaches 0 in
// frame 60 and the held button releases again in frame 61. Frames 121 and 181 lie inside the 200
// played and would show a third attack if an empty stock did not prevent it.
TEST_F(PlayTest, AHeldRightButtonChainsSpecialAttacksEverySixtyFramesWhileStockLasts) {
    player().specialStock = 2;
    blockArrivals();
    std::vector<int> bombFrames;
    for (int frame = 1; frame <= 200; ++frame) {
        play(1, 300, 200, kMouseRight);
        // The list must hold the bomb and nothing else, so any other effect in that frame would
        // hide the attack. Blocking arrivals keeps enemies and their shots from adding one.
        if (effectsOfLastFrame() == std::vector<std::string>{kBombSound}) bombFrames.push_back(frame);
        if (frame == 1) {
            EXPECT_EQ(world().specialTimer, 59);
        }
    }
    EXPECT_EQ(bombFrames, (std::vector<int>{1, 61}));
    EXPECT_EQ(player().specialStock, 0);
    EXPECT_EQ(world().specialTimer, 0);
}

// triggerSpecial is called directly, with no frame around it, so a released attack leaves the
// timer at its full 60. The rows share one world, which works because each sets the stock, lives,
// timer and buttons it depends on. A timer of 1 is still a running attack and must refuse.
TEST_F(PlayTest, ASpecialAttackIsIgnoredWithoutStockWhileDownOrWhileOneRuns) {
    struct Case {
        std::int32_t stock, lives, timer;
        int buttons;
        bool released;
    } cases[] = {{1, 5, 0, kMouseRight, true},  {0, 5, 0, kMouseRight, false},
                 {1, 0, 0, kMouseRight, false}, {1, 5, 1, kMouseRight, false},
                 {1, 5, 0, kMouseLeft, false},  {1, 5, 0, kMouseLeft | kMouseRight, true}};
    for (const Case& c : cases) {
        player().specialStock = c.stock;
        player().lives = c.lives;
        world().specialTimer = c.timer;
        headless::setMouse(300, 200, c.buttons);
        const std::size_t before = mark();
        triggerSpecial(world(), assets().effects);
        const std::string label = "stock " + std::to_string(c.stock) + ", lives " + std::to_string(c.lives) +
                                  ", timer " + std::to_string(c.timer) + ", buttons " + std::to_string(c.buttons);
        EXPECT_EQ(effectsSince(before), c.released ? std::vector<std::string>{kBombSound} : std::vector<std::string>{})
            << label;
        // A refused attack has to leave both the timer and the stock exactly as they were, so
        // holding the button during an attack neither prolongs it nor costs stock.
        EXPECT_EQ(world().specialTimer, c.released ? 60 : c.timer) << label;
        EXPECT_EQ(player().specialStock, c.released ? c.stock - 1 : c.stock) << label;
    }
}

// With an item present the run shows that the sweep leaves it alone. Without one it shows that the
// swept enemies drop nothing, which the first run cannot tell because a present item already
// prevents drops.
TEST_F(PlayTest, TheSweepSparesTheBossTheArrowsAndTheItem) {
    for (bool itemPresent : {true, false}) {
        restart();
        player().specialStock = 1;
        place(0, EnemyKind::Boss, 540, 240, 500);
        place(3, EnemyKind::Akuma1, 400, 100);
        place(5, EnemyKind::Ghost, 200, 300, 1);
        // Every third slot is filled, so the sweep has to go through the whole pool and pass over
        // empty slots on the way.
        for (int i = 0; i < kShotSlots; i += 3)
            world().shots[static_cast<std::size_t>(i)] = flying(300, 20 + 25 * i, -1);
        world().arrows[2] = flying(100, 470, 10);
        if (itemPresent) world().item = DropItem{.active = 1, .kind = ItemKind::Heal, .x = 500, .y = 460, .vx = -2, .hitRadius = 8};
        // The archer stands well away from the enemies, shots and item, so a collision cannot
        // account for anything that disappears or add a sound to the bomb.
        play(1, 30, 420, kMouseRight);
        const Enemy& boss = world().enemies[0];
        EXPECT_EQ(boss.active, 1);
        EXPECT_EQ(boss.hitPoints, 500);
        for (int slot : {3, 5}) {
            const Enemy& e = world().enemies[static_cast<std::size_t>(slot)];
            EXPECT_EQ(e.active, 0) << "slot " << slot;
            EXPECT_EQ(e.explosionTimer, 29) << "slot " << slot;
            // The hit points are untouched: the sweep takes an enemy out directly and does not
            // wear it down as an arrow does.
            EXPECT_EQ(e.hitPoints, 1) << "slot " << slot;
        }
        for (const EnemyShot& s : world().shots) EXPECT_EQ(s.active, 0);
        EXPECT_EQ(world().arrows[2].active, 1);
        // Present or not, the sweep leaves no item of its own.
        EXPECT_EQ(world().item.active, itemPresent ? 1 : 0);
        EXPECT_EQ(effectsOfLastFrame(), std::vector<std::string>{kBombSound});
    }
}

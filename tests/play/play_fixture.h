// A run of play on the headless platform, as the Title click leaves it, with helpers to place
// records and to read which sound effects were started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"
#include "play_world_reset.h"
#include "support/headless_fixture.h"

inline const std::string kShotSound = "sound\\tirpa_shot.ogg";
inline const std::string kEnemyShotSound = "sound\\shot4.ogg";
inline const std::string kBombSound = "sound\\bomb.ogg";
inline const std::string kDamageSound = "sound\\tirpa_damage.ogg";
inline const std::string kHitSound = "sound\\enemy_damage.ogg";
inline const std::string kHealSound = "sound\\heal_item.ogg";
inline const std::string kPowerSound = "sound\\powerup_item.ogg";

// A cooldown no test outlasts: an enemy placed with it holds its fire.
inline constexpr std::int32_t kHoldFire = 100000;

class PlayTest : public HeadlessGame {
protected:
    void SetUp() override { restart(); }

    // A fresh program with a run just started, for tests that go through a table of runs.
    void restart() {
        HeadlessGame::SetUp();
        resetPlayWorld(world());
        world().frameCounter = 1;  // the first play frame of a run
    }

    // Keeps every slot that is not live busy with an explosion, so no enemy arrives in a long test.
    void blockArrivals() {
        for (Enemy& e : world().enemies)
            if (!isLive(e)) e.explosionTimer = kHoldFire;
    }

    // A live enemy of the kind at (x, y), standing still and holding its fire.
    Enemy& place(int slot, EnemyKind kind, std::int32_t x, std::int32_t y, std::int32_t hitPoints = 1) {
        Enemy& e = world().enemies[static_cast<std::size_t>(slot)];
        e.reset();
        e.active = 1;
        e.kind = kind;
        e.x = e.startX = x;
        e.y = e.startY = y;
        e.hitRadius = kind == EnemyKind::Boss ? 50 : 16;
        e.hitPoints = hitPoints;
        e.fireCooldown = kHoldFire;
        return e;
    }

    // An arrow or shot record in flight at (x, y).
    static Projectile flying(std::int32_t x, std::int32_t y, std::int32_t vx = 0, std::int32_t vy = 0,
                             std::int32_t power = 1) {
        Projectile p;
        p.active = 1;
        p.x = x;
        p.y = y;
        p.vx = vx;
        p.vy = vy;
        p.power = power;
        return p;
    }

    // Runs `frames` play frames with the pointer at (x, y) and these buttons held.
    void play(int frames, int x, int y, int buttons = 0) {
        headless::setMouse(x, y, buttons);
        for (int i = 0; i < frames; ++i) playFrame();
    }

    // The position of the call log now, to read what a direct call of a step did.
    static std::size_t mark() { return headless::log().size(); }

    // The sound effects (sounds started once) of the last frame, or of the calls since `since`.
    static std::vector<std::string> effectsOfLastFrame() { return effectsIn(headless::lastFrameCalls(), 0); }
    static std::vector<std::string> effectsSince(std::size_t since) { return effectsIn(headless::log(), since); }

    // The n of every RandomUpTo(n) since `since`, in the order drawn.
    static std::vector<int> drawsSince(std::size_t since) {
        std::vector<int> out;
        const auto& calls = headless::log();
        for (std::size_t i = since; i < calls.size(); ++i)
            if (calls[i].name == "RandomUpTo") out.push_back(static_cast<int>(calls[i].args[0].number));
        return out;
    }

private:
    static std::vector<std::string> effectsIn(const std::vector<headless::Call>& calls, std::size_t since) {
        std::vector<std::string> out;
        for (std::size_t i = since; i < calls.size(); ++i)
            if (calls[i].name == "PlaySound" && calls[i].args[1].number == kPlayOnce)
                out.push_back(calls[i].args[0].text);
        return out;
    }
};

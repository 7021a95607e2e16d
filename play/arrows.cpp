/*
 * Runs the archer's arrows in a fixed pool, where setting active takes a slot and clearing it
 * frees the slot for a later shot.
 */
#include "arrows.h"

#include "platform.h"
#include "player.h"
#include "sound_effects.h"
#include "projectile_motion.h"

void resetArrows(ArrowPool& arrows) { arrows.fill(Arrow{}); }

void moveArrows(ArrowPool& arrows) {
    // An empty slot is rewritten whole when it is used again, so moving it would only let it drift.
    for (Arrow& arrow : arrows)
        if (isLive(arrow)) moveProjectile(arrow);
}

void fireArrow(Player& player, ArrowPool& arrows, const SoundEffects& effects) {
    if (isDown(player)) return;
    const int slot = highestFreeSlot(arrows);
    if (slot < 0) return;
    if ((ReadMouseButtons() & kMouseLeft) == 0 || player.fireCooldown > 0) return;
    // The cooldown restarts only once a shot is certain, so a full pool does not cost the archer a
    // wait.
    player.fireCooldown = kArrowFireInterval;
    // Starting from a fresh Arrow keeps anything of the slot's last arrow from carrying over.
    Arrow arrow;
    arrow.active = 1;
    arrow.kind = 0;
    arrow.x = player.x;
    arrow.y = player.y - kArrowRise;
    arrow.vx = kArrowSpeed;
    arrow.power = player.power;
    arrows[static_cast<std::size_t>(slot)] = arrow;
    playEffect(effects.tirpaShot);
}

void removeStrayArrows(ArrowPool& arrows) {
    for (Arrow& arrow : arrows)
        if (!insideProjectileField(arrow.x, arrow.y)) arrow.active = 0;
}

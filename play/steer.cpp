/*
 * Puts a living archer on the pointer, then clamps: a pointer at x 700 gives 624. The clamp runs
 * for a fallen archer too.
 */
#include "player.h"

#include "platform.h"

void Player::steer() {
    if (!isDown(*this)) {
        int pointerX = 0;
        int pointerY = 0;
        ReadMousePosition(&pointerX, &pointerY);
        x = pointerX;
        y = pointerY;
    }
    if (x < kArcherMinX) x = kArcherMinX;
    else if (x > kArcherMaxX) x = kArcherMaxX;
    if (y < kArcherMinY) y = kArcherMinY;
    else if (y > kArcherMaxY) y = kArcherMaxY;
}

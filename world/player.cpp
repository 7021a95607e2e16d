/*
 * Restores every field to its declared default, such as 5 lives.
 */
#include "player.h"

void Player::reset() { *this = Player{}; }

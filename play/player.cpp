/*
 * Resets the archer by assigning a fresh Player, so each field returns to its default.
 */
#include "play/player.h"

void Player::reset() { *this = Player{}; }

void Player::steer() {}

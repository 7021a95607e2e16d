// The head-up display over the play field: lives, special-attack stock, fragments, power and the
// line of instructions.
#pragma once

struct Player;
struct PlayImages;

void drawHud(const Player& player, const PlayImages& images);

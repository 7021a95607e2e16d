// The state of a game after one frame as one line of JSON.
#pragma once

#include <string>

struct Game;

void appendFrameJson(std::string& out, int pass, const Game& game, bool withCalls);

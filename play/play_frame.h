// One frame of play: every step of the simulation in its fixed order, then drawing.
#pragma once

#include "shell/screen_state.h"

struct PlayWorld;
struct Assets;

// Ends with PresentFrame; sets `screen` to Result when the run is over.
void runPlayFrame(PlayWorld& world, const Assets& assets, ScreenState& screen);

// Starting a run.
#pragma once

struct PlayWorld;

// Gives the play world its start values; keeps every enemy slot's explosionTimer.
void resetPlayWorld(PlayWorld& world);

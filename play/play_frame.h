// One frame of play: every step of the simulation in its fixed order, then drawing.
#pragma once

#include <cstdint>

#include "screen_state.h"

struct Music;
struct PlayImages;
struct PlayWorld;
struct Player;
struct SoundEffects;

// The run ends once the fallen boss's timer is below this: 270 frames after its fall.
inline constexpr std::int32_t kBossEndThreshold = -240;

// Ends with PresentFrame; sets `screen` to Result when the run is over.
void runPlayFrame(PlayWorld& world, const PlayImages& images, const Music& music, const SoundEffects& effects,
                  ScreenState& screen);
// The archer's end-of-frame timers; starts the death delay in the frame the last life is lost.
void countDownArcherTimers(Player& player);
// True once the archer's death delay has run out or the fallen boss's countdown has passed.
bool runIsOver(const PlayWorld& world);

// The sound service: sounds decoded whole into memory, each with play buffers of its own (one
// mixer channel each), started in turn.
#pragma once

#include <SDL_mixer.h>

#include <vector>

namespace sdl_layer {

struct Sound {
    Mix_Chunk* chunk = nullptr;  // null: silent
    int firstChannel = 0;
    int buffers = 0;
    int next = 0;  // the buffer the next start takes
    int volume = MIX_MAX_VOLUME;
};

// The sound's part of the platform's state.
struct SoundState {
    bool audioSubsystem = false;
    bool open = false;  // false: no audio device, the game is silent
    int channels = 0;
    std::vector<Sound> sounds;
};

void openSound(SoundState& sound);  // never fails: without a device the game is silent
void closeSound(SoundState& sound);
void pauseSound(const SoundState& sound, bool paused);

}  // namespace sdl_layer

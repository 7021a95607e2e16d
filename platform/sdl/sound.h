// The sound service: sounds decoded whole into memory (off the main thread, see sound_decoder.h),
// each with play buffers of its own (one mixer channel each), started in turn.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "sound_decoder.h"

namespace sdl_layer {

struct Sound {
    bool audible = false;  // false: silent (no audio device)
    std::size_t decoded = 0;  // the sound's number in the decoder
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
    std::unique_ptr<SoundDecoder> decoder;  // while open
};

// The samples of an audible sound, decoded by now.
Mix_Chunk* soundChunk(SoundState& mixer, const Sound& sound);

// Without a decoding thread: one more sound decoded between two frames; true when one was.
bool decodeWaitingSound(SoundState& sound);

void openSound(SoundState& sound);  // never fails: without a device the game is silent
void closeSound(SoundState& sound);
void pauseSound(const SoundState& sound, bool paused);
void muteSound(const SoundState& sound, bool muted);  // every channel at volume 0 while muted

}  // namespace sdl_layer

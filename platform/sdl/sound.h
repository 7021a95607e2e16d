// The sound service: sounds decoded whole into memory (off the main thread, see sound_decoder.h),
// each with play buffers of its own (one mixer channel each), started in turn.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "sound_decoder.h"

namespace sdl_layer {

// In a browser, opening the audio device (the page's AudioContext) holds the page for a third of
// a second or more, and nothing can be heard before the player's first click anyway: the device
// opens once the first frame is on the screen, and the game is silent until then.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kOpenDeviceAfterFirstFrame = true;
#else
inline constexpr bool kOpenDeviceAfterFirstFrame = false;
#endif

struct Sound {
    bool audible = false;  // false: silent (no audio device, or the mixer refused the file)
    std::vector<unsigned char> file;  // kept until a device opened after the first frame takes it
    std::size_t decoded = 0;  // the sound's number in the decoder
    int firstChannel = 0;
    int buffers = 0;
    int next = 0;  // the buffer the next start takes
    int volume = MIX_MAX_VOLUME;
    bool rumbles = false;  // playing it shakes the pads (sound.cpp)
};

// The sound's part of the platform's state.
struct SoundState {
    bool audioSubsystem = false;
    bool open = false;  // false: no audio device, the game is silent
    bool openAfterFirstFrame = false;  // the device is still to be opened, between two frames
    int channels = 0;
    std::vector<Sound> sounds;
    std::unique_ptr<SoundDecoder> decoder;  // while open
};

// The samples of an audible sound, decoded by now.
Mix_Chunk* soundChunk(SoundState& mixer, const Sound& sound);

// The sound's work left for after a frame is on the screen, one piece per call: the audio device
// if it is still to be opened, else (without a decoding thread) one more sound decoded. True when
// there was some.
bool soundWorkBetweenFrames(SoundState& sound, bool muted);

// Never fails: without a device the game is silent. A device opened after the first frame waits
// for soundWorkBetweenFrames, and the sounds' files are kept until then.
void openSound(SoundState& sound);
// Whether the next start opens its device after the first frame (kOpenDeviceAfterFirstFrame
// unless a test says otherwise).
void setOpenDeviceAfterFirstFrame(bool later);
void closeSound(SoundState& sound);
void pauseSound(const SoundState& sound, bool paused);
void muteSound(const SoundState& sound, bool muted);  // every channel at volume 0 while muted

}  // namespace sdl_layer

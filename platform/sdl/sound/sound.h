// The sound service. Short sounds (effects) are decoded whole into memory and get play buffers of
// their own (one mixer channel each), started in turn; long ones (music) are decoded while they
// play, through the mixer's one music stream.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "sound_decoder.h"

namespace sdl_layer {

// Sounds longer than this are streamed. The game's effects last under a second and its pieces of
// music several seconds to a minute: decoded whole, the music would be nearly all of the game's
// memory and would hold the first title frame back while its piece was decoded.
inline constexpr double kStreamedSeconds = 3.0;

struct Sound {
    bool audible = false;  // false: silent (no audio device, or the mixer refused the file)
    bool streamed = false;
    std::vector<unsigned char> file;  // a streamed sound's file, read by its stream while it lives
    Mix_Music* music = nullptr;  // a streamed sound's stream, while the device is open
    std::size_t decoded = 0;  // an effect's number in the decoder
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
    bool muted = false;  // the player's mute (muteSound)
    int channels = 0;
    int streaming = -1;  // the sound that last started the music stream, by its index
    std::vector<Sound> sounds;
    std::unique_ptr<SoundDecoder> decoder;  // while open
};

// The sound's work left for after a frame is on the screen, one piece per call: one more effect
// decoded. True when there was some.
bool soundWorkBetweenFrames();

// Never fails: without a device the game is silent.
void openSound(SoundState& sound);
void closeSound();
void pauseSound(bool paused);
// The player's mute (M, or the start's option): every channel and the music at volume 0 while
// muted, with a device or without.
void muteSound(bool muted);
bool soundMuted();

}  // namespace sdl_layer

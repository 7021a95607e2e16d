// The sound service. Short sounds (effects) are decoded whole into memory and get play buffers of
// their own (one mixer channel each), started in turn; long ones (music) are decoded while they
// play, through the mixer's one music stream.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <vector>

#include "target_system.h"
#include "sound_decoder.h"

namespace sdl_layer {

// Sounds longer than this are streamed. The game's effects last under a second and its pieces of
// music several seconds to a minute: decoded whole, the music would be nearly all of the game's
// memory and would hold the first title frame back while its piece was decoded.
inline constexpr double kStreamedSeconds = 3.0;

struct Sound {
    bool coming = false;   // its file comes later (files/late_files.h): silent until it has come
    bool audible = false;  // false: silent (no audio device, or the mixer refused the file)
    bool streamed = false;
    // A streamed sound's file, read by its stream while it lives; any other sound's until a
    // device opened after the first frame takes it.
    std::vector<unsigned char> file;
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
    bool openAfterFirstFrame = false;  // the device is still to be opened, between two frames
    bool playerSeen = false;  // the player has moved or pressed something (openAfterFirstFrame waits for it)
    bool muted = false;  // the player's mute (muteSound)
    int channels = 0;
    int streaming = -1;  // the sound that last started the music stream, by its index
    std::vector<Sound> sounds;
    std::unique_ptr<SoundDecoder> decoder;  // while open
};

// The sound's work left for after a frame is on the screen, one piece per call: the audio device
// if it is still to be opened and the player has shown up, else one more effect decoded. True
// when there was some.
bool soundWorkBetweenFrames();
// A late sound's file (files/late_files.h), or nothing when it could not be had: made ready as
// LoadSound would have made it, or silent for good when the mixer refuses it.
void soundArrived(std::size_t index, std::optional<std::vector<unsigned char>> file);
// The player moved or pressed something: a device opened after the first frame may open now.
void notePlayer();

// Never fails: without a device the game is silent. A device opened after the first frame (in a
// page: start_options.h) waits for soundWorkBetweenFrames, and the sounds' files are kept until then.
void openSound(SoundState& sound);
void closeSound();
void pauseSound(bool paused);
// The player's mute (M, or the start's option): every channel and the music at volume 0 while
// muted, with a device or without.
void muteSound(bool muted);
bool soundMuted();

}  // namespace sdl_layer

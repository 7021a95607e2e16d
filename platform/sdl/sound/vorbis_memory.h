// Ogg Vorbis sounds decoded from bytes in memory the way SDL_mixer's Mix_LoadWAV_RW decodes them
// (the same library reading the stream through the same calls, the same converter to the mixer's
// format), so that a sound decoded here is, sample for sample, the one the mixer would have made,
// and a file the mixer would refuse is refused here.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace sdl_layer {

struct MixerFormat {
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 1;
    int rate = 44100;
};

// Whether the mixer would take the sound: its headers read and a converter to the mixer's format
// made. Cheap: nothing is decoded. The mixer refuses a sound for nothing else; a fault further in
// only ends the sound there.
bool vorbisOpens(std::span<const unsigned char> file, const MixerFormat& mixer);

// The whole sound in the mixer's format, ending early at the first fault in the stream. (The mixer
// reads on after a fault, which libvorbis does not always survive.)
std::vector<Uint8> decodeVorbis(std::span<const unsigned char> file, const MixerFormat& mixer);

}  // namespace sdl_layer

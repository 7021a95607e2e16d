// Effects decoded whole into memory, in the mixer's format. Loading hands the file over and
// decodes nothing: an effect is decoded when it is first played, or before that between frames,
// one at a time in load order, once a frame is on the screen (decodeOneWaiting). The game's
// effects are short, a millisecond or two of work each.
#pragma once

#include <SDL_mixer.h>

#include <deque>
#include <vector>

#include "vorbis_memory.h"

namespace sdl_layer {

class SoundDecoder {
public:
    explicit SoundDecoder(const MixerFormat& mixer) : mixer_(mixer) {}

    // Keeps the file; the number names the sound from now on.
    std::size_t add(std::vector<unsigned char> file);
    // The sound ready to play, decoded now if it was not yet.
    Mix_Chunk* chunk(std::size_t sound);
    const MixerFormat& format() const { return mixer_; }
    // Decodes the first sound not yet decoded, if any; true when it did.
    bool decodeOneWaiting();

private:
    // The chunk borrows the samples' memory, so it lives exactly as long as they do.
    struct DecodedSound {
        std::vector<unsigned char> file;  // dropped once decoded
        std::vector<Uint8> samples;
        Mix_Chunk chunk{};
        bool ready = false;
    };

    void decode(DecodedSound& sound);

    MixerFormat mixer_;
    std::deque<DecodedSound> sounds_;  // a deque: the channels hold chunks, which never move
    std::size_t nextToDecode_ = 0;
};

}  // namespace sdl_layer

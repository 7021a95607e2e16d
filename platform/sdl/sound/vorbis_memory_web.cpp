// The web build has no libvorbisfile: SDL_mixer decodes Ogg Vorbis there with its bundled
// stb_vorbis, so the mixer itself decides and decodes. A sound opens as music does (headers read,
// nothing decoded) and is decoded whole by Mix_LoadWAV_RW, which takes and refuses exactly the
// files that Mix_LoadMUS_RW does.
#include "vorbis_memory.h"

#include <SDL_mixer.h>

namespace sdl_layer {

bool vorbisOpens(std::span<const unsigned char> file, const MixerFormat&) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (rw == nullptr) return false;
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (music == nullptr) return false;
    Mix_FreeMusic(music);
    return true;
}

// Decoded in one go on the calling thread (the page has no other), in the mixer's own format.
std::vector<Uint8> decodeVorbis(std::span<const unsigned char> file, const MixerFormat&) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (rw == nullptr) return {};
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk == nullptr) return {};
    std::vector<Uint8> samples(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return samples;
}

}  // namespace sdl_layer

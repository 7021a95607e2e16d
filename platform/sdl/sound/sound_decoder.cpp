/*
 * Holds each effect's file until chunk or decodeOneWaiting first needs the samples, then decodes
 * once and keeps the result.
 */
#include "sound_decoder.h"

namespace sdl_layer {

std::size_t SoundDecoder::add(std::vector<unsigned char> file) {
    sounds_.emplace_back().file = std::move(file);
    return sounds_.size() - 1;
}

Mix_Chunk* SoundDecoder::chunk(std::size_t sound) {
    DecodedSound& s = sounds_[sound];
    if (!s.ready) decode(s);
    return &s.chunk;
}

bool SoundDecoder::decodeOneWaiting() {
    while (nextToDecode_ < sounds_.size()) {
        // The index advances before the check, so later calls never revisit an entry.
        DecodedSound& s = sounds_[nextToDecode_++];
        if (s.ready) continue;  // played before its turn
        decode(s);
        return true;
    }
    return false;
}

void SoundDecoder::decode(DecodedSound& s) {
    s.samples = decodeVorbis(s.file, mixer_);
    s.file = {};
    s.chunk.allocated = 0;  // the samples own the memory
    s.chunk.abuf = s.samples.data();
    s.chunk.alen = static_cast<Uint32>(s.samples.size());
    s.chunk.volume = MIX_MAX_VOLUME;
    // Set even when no samples came out, so a failed decode is not repeated.
    s.ready = true;
}

}  // namespace sdl_layer

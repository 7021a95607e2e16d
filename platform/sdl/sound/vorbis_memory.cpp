#include "vorbis_memory.h"

#include <vorbis/vorbisfile.h>

namespace sdl_layer {

namespace {

// The stream read through an SDL_RWops, as the mixer reads it (seeking and telling included:
// the decoder finds the stream's length by seeking).
std::size_t readStream(void* into, std::size_t size, std::size_t count, void* stream) {
    return SDL_RWread(static_cast<SDL_RWops*>(stream), into, size, count);
}

int seekStream(void* stream, ogg_int64_t offset, int whence) {
    return static_cast<int>(SDL_RWseek(static_cast<SDL_RWops*>(stream), offset, whence));
}

long tellStream(void* stream) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(stream))); }

// An open Vorbis stream with its converter to the mixer's format; ok() when both opened.
class VorbisReader {
public:
    VorbisReader(std::span<const unsigned char> file, const MixerFormat& mixer) {
        rw_ = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        if (rw_ == nullptr) return;
        const ov_callbacks callbacks{readStream, seekStream, nullptr, tellStream};
        if (ov_open_callbacks(rw_, &vf_, nullptr, 0, callbacks) < 0) return;
        opened_ = true;
        const vorbis_info* info = ov_info(&vf_, -1);
        if (info == nullptr) return;
        converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                        static_cast<int>(info->rate), mixer.format,
                                        static_cast<Uint8>(mixer.channels), mixer.rate);
    }
    ~VorbisReader() {
        if (converter_) SDL_FreeAudioStream(converter_);
        if (opened_) ov_clear(&vf_);
        if (rw_) SDL_RWclose(rw_);
    }
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    bool ok() const { return converter_ != nullptr; }

    // Decodes on until the end or a fault; what came out so far is kept either way.
    std::vector<Uint8> decode() {
        std::vector<Uint8> samples;
        const ogg_int64_t frames = ov_pcm_total(&vf_, -1);
        const vorbis_info* info = ov_info(&vf_, -1);
        if (frames > 0 && info->channels == 1)  // the game's sounds: one allocation, no regrowth
            samples.reserve(static_cast<std::size_t>(frames) * sizeof(Sint16));
        char block[4096];
        int section = 0;
        for (;;) {
            const long got = ov_read(&vf_, block, sizeof block, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (got < 0) break;  // a fault: the sound ends here, unflushed; reading on may crash libvorbis
            if (got == 0) {
                SDL_AudioStreamFlush(converter_);
                break;
            }
            if (SDL_AudioStreamPut(converter_, block, static_cast<int>(got)) < 0) break;
            drain(samples);
        }
        drain(samples);
        samples.shrink_to_fit();
        return samples;
    }

private:
    void drain(std::vector<Uint8>& samples) {
        const int available = SDL_AudioStreamAvailable(converter_);
        if (available <= 0) return;
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(available));
        const int got = SDL_AudioStreamGet(converter_, samples.data() + at, available);
        samples.resize(at + static_cast<std::size_t>(got > 0 ? got : 0));
    }

    SDL_RWops* rw_ = nullptr;
    OggVorbis_File vf_{};
    bool opened_ = false;
    SDL_AudioStream* converter_ = nullptr;
};

}  // namespace

bool vorbisOpens(std::span<const unsigned char> file, const MixerFormat& mixer) {
    return VorbisReader(file, mixer).ok();
}

std::vector<Uint8> decodeVorbis(std::span<const unsigned char> file, const MixerFormat& mixer) {
    VorbisReader reader(file, mixer);
    if (!reader.ok()) return {};
    return reader.decode();
}

}  // namespace sdl_layer

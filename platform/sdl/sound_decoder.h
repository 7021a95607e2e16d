// Sounds decoded off the main thread: LoadSound keeps the file's bytes and a worker decodes them
// one after another in the order they were loaded (the game loads its title music first), while
// the game goes on to its first frames. Asking for a sound's samples waits for that sound only:
// one not yet begun is decoded there and then, one under way is waited for.
//
// Built without threads (a web build without them), a sound is decoded when first asked for, and
// the others one at a time between frames, once a frame is on screen (decodeOneWaiting).
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vorbis_memory.h"

namespace sdl_layer {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kDecodeInBackground = false;
#else
inline constexpr bool kDecodeInBackground = true;
#endif

// One sound's samples as the mixer plays them. The chunk borrows the samples' memory, so it lives
// exactly as long as they do.
struct DecodedSound {
    std::vector<unsigned char> file;  // dropped once decoded
    std::vector<Uint8> samples;
    Mix_Chunk chunk{};
};

class SoundDecoder {
public:
    explicit SoundDecoder(const MixerFormat& mixer, bool inBackground = kDecodeInBackground)
        : mixer_(mixer), inBackground_(inBackground) {}
    ~SoundDecoder();  // cancels the sound under way and joins the worker
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Queues the file; the number names the sound from now on.
    std::size_t add(std::vector<unsigned char> file);
    // The sound ready to play, waiting for (or doing) its decoding if need be.
    Mix_Chunk* chunk(std::size_t sound);
    const MixerFormat& format() const { return mixer_; }
    // Without a worker: decodes the first sound not yet decoded, if any; true when it did.
    bool decodeOneWaiting();

private:
    enum class Stage { Waiting, Decoding, Ready };
    struct Entry {
        DecodedSound sound;
        Stage stage = Stage::Waiting;    // under mutex_
        std::atomic<bool> ready{false};  // Stage::Ready, read without the lock
    };

    void work();
    // The first sound not yet begun, marked as under way; under the lock when there is a worker.
    Entry* takeNextWaiting();
    void decode(Entry& entry);  // called without the lock, by whoever took the entry

    MixerFormat mixer_;
    bool inBackground_;
    std::deque<Entry> entries_;  // a deque: entries never move while others are added
    std::size_t nextToDecode_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace sdl_layer

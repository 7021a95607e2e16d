#include "sound_decoder.h"

namespace sdl_layer {

SoundDecoder::~SoundDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::size_t SoundDecoder::add(std::vector<unsigned char> file) {
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        index = entries_.size();
        entries_.emplace_back().sound.file = std::move(file);
    }
    if (inBackground_) {
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        changed_.notify_all();
    }
    return index;
}

// Only this thread adds entries, so it may look one up without the lock.
Mix_Chunk* SoundDecoder::chunk(std::size_t sound) {
    Entry& entry = entries_[sound];
    if (entry.ready.load(std::memory_order_acquire)) return &entry.sound.chunk;
    std::unique_lock lock(mutex_);
    if (entry.stage == Stage::Waiting) {
        entry.stage = Stage::Decoding;  // the worker passes it by
        lock.unlock();
        decode(entry);
        lock.lock();
    }
    changed_.wait(lock, [&] { return entry.ready.load(std::memory_order_acquire); });
    return &entry.sound.chunk;
}

SoundDecoder::Entry* SoundDecoder::takeNextWaiting() {
    while (nextToDecode_ < entries_.size()) {
        Entry& entry = entries_[nextToDecode_++];
        if (entry.stage != Stage::Waiting) continue;  // asked for before its turn
        entry.stage = Stage::Decoding;
        return &entry;
    }
    return nullptr;
}

bool SoundDecoder::decodeOneWaiting() {
    if (inBackground_) return false;  // the worker's job, under its lock
    Entry* entry = takeNextWaiting();
    if (entry != nullptr) decode(*entry);
    return entry != nullptr;
}

void SoundDecoder::work() {
    // Below the game's own thread and the display server: on two cores a sound decoded during
    // play must not make a frame late.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || nextToDecode_ < entries_.size(); });
        if (stopping_) return;
        Entry* entry = takeNextWaiting();
        if (entry == nullptr) continue;
        lock.unlock();
        decode(*entry);
        lock.lock();
    }
}

void SoundDecoder::decode(Entry& entry) {
    DecodedSound& s = entry.sound;
    s.samples = decodeVorbis(s.file, mixer_, stopping_);
    s.file = {};
    s.chunk.allocated = 0;  // the samples own the memory
    s.chunk.abuf = s.samples.data();
    s.chunk.alen = static_cast<Uint32>(s.samples.size());
    s.chunk.volume = MIX_MAX_VOLUME;
    {
        std::lock_guard lock(mutex_);
        entry.stage = Stage::Ready;
        entry.ready.store(true, std::memory_order_release);
    }
    changed_.notify_all();
}

}  // namespace sdl_layer

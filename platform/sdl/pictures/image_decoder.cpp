#include "image_decoder.h"

#include <SDL_image.h>

#include <system_error>
#include <utility>

namespace sdl_layer {

namespace {

constexpr Uint32 kRgbMask = 0x00ffffffu;

// SDL_image decodes one picture at a time: each decoding sets its shared initialisation flag.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Keyed pixels keep their colour and lose their alpha: drawn without transparency they show in
// their own colour, drawn with it they are left out. True when every pixel is opaque afterwards.
bool applyColourKey(SDL_Surface* surface, std::optional<Uint32> key) {
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (key && (row[x] & kRgbMask) == *key) row[x] = *key;
            opaque = opaque && (row[x] >> 24) == SDL_ALPHA_OPAQUE;
        }
    }
    return opaque;
}

}  // namespace

DecodedPicture decodePicture(std::span<const unsigned char> file, PngSize size, std::optional<std::uint32_t> key) {
    SurfacePtr decoded;
    {
        std::lock_guard library(libraryMutex());
        SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        decoded.reset(stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr);
    }
    if (!decoded || static_cast<Uint32>(decoded->w) != size.width || static_cast<Uint32>(decoded->h) != size.height)
        return {};
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return {};
    const bool opaque = applyColourKey(pixels.get(), key);
    return {std::move(pixels), opaque};
}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::size_t ImageDecoder::add(std::vector<unsigned char> file, PngSize size, std::optional<std::uint32_t> key) {
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        index = entries_.size();
        Entry& entry = entries_.emplace_back();
        entry.file = std::move(file);
        entry.size = size;
        entry.key = key;
    }
    if (inBackground_ && !worker_.joinable()) {
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            inBackground_ = false;  // no thread to be had: each picture is decoded when taken
        }
    }
    if (inBackground_) changed_.notify_all();
    return index;
}

DecodedPicture ImageDecoder::take(std::size_t picture) {
    std::unique_lock lock(mutex_);
    if (picture >= entries_.size()) return {};
    Entry& entry = entries_[picture];
    if (entry.stage == Stage::Waiting) {
        entry.stage = Stage::Decoding;  // the worker passes it by
        lock.unlock();
        decode(entry);
        lock.lock();
    }
    changed_.wait(lock, [&] { return entry.stage == Stage::Ready || entry.stage == Stage::Taken; });
    if (entry.stage == Stage::Taken) return {};
    entry.stage = Stage::Taken;
    return std::move(entry.picture);
}

void ImageDecoder::work() {
    // Below the game's own thread and the display server: on two cores a picture decoded while
    // the title is up must not make a frame late.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || nextToDecode_ < entries_.size(); });
        if (stopping_) break;
        Entry& entry = entries_[nextToDecode_++];
        if (entry.stage != Stage::Waiting) continue;  // taken before its turn
        entry.stage = Stage::Decoding;
        lock.unlock();
        decode(entry);
        lock.lock();
    }
    // A broken file's error message lives in SDL's storage for this thread, which SDL frees by
    // itself only for threads it made.
    SDL_TLSCleanup();
}

void ImageDecoder::decode(Entry& entry) {
    DecodedPicture picture = decodePicture(entry.file, entry.size, entry.key);
    entry.file = {};
    {
        std::lock_guard lock(mutex_);
        entry.picture = std::move(picture);
        entry.stage = Stage::Ready;
    }
    changed_.notify_all();
}

}  // namespace sdl_layer

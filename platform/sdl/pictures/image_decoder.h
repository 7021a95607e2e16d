// Pictures decoded off the main thread: LoadImage checks the file and queues it, and a worker
// decodes, converts and keys the pictures one after another in the order they were loaded (the
// game loads its title picture first), while the game goes on to its first frame. A picture's
// first draw takes it from here and makes its texture on the render thread; taking waits for that
// picture only: one not yet begun is decoded there and then, one under way is waited for.
//
// Without the worker (a test's choice, or no thread to be had), a picture is decoded when it is
// taken; the images service takes the others one at a time between frames.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "checks/png_check.h"
#include "shared_pieces.h"

namespace sdl_layer {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture's pixels as its texture takes them: ARGB8888, keyed pixels with their alpha cleared.
struct DecodedPicture {
    SurfacePtr pixels;    // none when the file's data turned out broken
    bool opaque = false;  // no pixel to leave out
};

// Decodes a whole PNG file checked by inspectPng; nothing when its data is broken. `key` is the
// colour key (0x00RRGGBB) taken when the picture was loaded. Safe on any thread.
DecodedPicture decodePicture(std::span<const unsigned char> file, PngSize size, std::optional<std::uint32_t> key);

class ImageDecoder {
public:
    explicit ImageDecoder(bool inBackground = true) : inBackground_(inBackground) {}
    ~ImageDecoder();  // finishes the picture under way, drops the rest and joins the worker
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Queues the file; the number names the picture from now on.
    std::size_t add(std::vector<unsigned char> file, PngSize size, std::optional<std::uint32_t> key);
    // The picture decoded, waiting for (or doing) its decoding if need be. Each is taken once.
    DecodedPicture take(std::size_t picture);
    bool inBackground() const { return inBackground_; }

private:
    enum class Stage { Waiting, Decoding, Ready, Taken };
    struct Entry {
        std::vector<unsigned char> file;  // dropped once decoded
        PngSize size;
        std::optional<std::uint32_t> key;
        DecodedPicture picture;
        Stage stage = Stage::Waiting;  // under mutex_
    };

    void work();
    void decode(Entry& entry);  // called without mutex_, by whoever marked the entry Decoding

    bool inBackground_;
    std::deque<Entry> entries_;  // a deque: entries never move while others are added
    std::size_t nextToDecode_ = 0;
    std::mutex mutex_;  // the queue, the stages and stopping_
    std::condition_variable changed_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sdl_layer

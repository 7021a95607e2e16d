/*
 * Makes test pictures and tones from formulas, and moves whole files to and from byte vectors. The
 * one-colour picture goes through the per-pixel writer with a function that ignores its
 * coordinates. Nothing here creates folders, so the target's folder must already exist.
 */
#include "media_files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "ogg_file.h"

namespace test_media {

void writePng(const std::filesystem::path& file, int w, int h, const std::function<Pixel(int, int)>& colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, not 3 * w, since SDL may pad them: 3 pixels fill 9 bytes but
        // can take 12.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Pixel p = colour(x, y);
            row[3 * x] = p.r;
            row[3 * x + 1] = p.g;
            row[3 * x + 2] = p.b;
        }
    }
    const int result = IMG_SavePNG(surface, file.string().c_str());
    // Freed before the result is checked, so a failed save does not leak the surface.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + file.string());
}

void writePng(const std::filesystem::path& file, int w, int h, Pixel colour) {
    writePng(file, w, h, [colour](int, int) { return colour; });
}

void writeOgg(const std::filesystem::path& file, double seconds, int rate) {
    // Rounded, so a product a hair under a whole number loses no sample: 0.2 s at 22050 gives
    // 4410.
    std::vector<float> tone(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / rate));
    const std::string bytes = assetgen::encodeOgg(tone, rate, 0.1f, 1);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes; a file that does not open gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_media

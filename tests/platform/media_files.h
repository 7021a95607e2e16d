// Small pictures and sounds the tests write for themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_media {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// An RGB PNG of w x h whose pixel (x, y) is colour(x, y).
void writePng(const std::filesystem::path& file, int w, int h, const std::function<Pixel(int, int)>& colour);
// A PNG of one colour.
void writePng(const std::filesystem::path& file, int w, int h, Pixel colour);

// A mono Ogg Vorbis file with a sine tone of the given length.
void writeOgg(const std::filesystem::path& file, double seconds, int rate = 22050);

std::vector<unsigned char> readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

}  // namespace test_media

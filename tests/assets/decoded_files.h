// The generated files read back the way a player's machine reads them: PNG through libpng and
// Ogg Vorbis through vorbisfile, independently of the generator's own code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0;
    bool key() const { return r == 0 && g == 255 && b == 0; }
    int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Sound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// The build folder the generator wrote into, and the generator itself.
std::filesystem::path buildDir();
std::filesystem::path generator();
std::filesystem::path assetSources();

// Fail the calling test with a message when the file cannot be decoded.
Picture readPicture(const std::filesystem::path& file);
Sound readSound(const std::filesystem::path& file);

double toDb(double amplitude);
double peakDb(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX);
double rmsDb(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX);

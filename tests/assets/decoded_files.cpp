/*
 * Decodes pictures and sounds into plain vectors and measures loudness for the asset tests. The
 * readers throw when a file cannot be opened or decoded, so a returned result is a completed read.
 * The level functions work on a half-open range of samples, clamp its end to the data and express
 * the result in decibels through toDb.
 */
#include "decoded_files.h"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

std::filesystem::path buildDir() { return TB_BUILD_DIR; }
std::filesystem::path generator() { return TB_ASSETGEN; }
std::filesystem::path assetSources() { return TB_ASSET_SOURCES; }

Picture readPicture(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) throw std::runtime_error("cannot read " + file.string());
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: four
    // bytes per pixel here.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + file.string());
    // A pixel the file itself marks see-through (the desktop icons) reads as the key colour.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const png_byte* p = &rgba[i * 4];
        picture.pixels[i] = p[3] == 0 ? Pixel{0, 255, 0} : Pixel{p[0], p[1], p[2]};
    }
    return picture;
}

Sound readSound(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) throw std::runtime_error("cannot open " + file.string());
    Sound sound;
    sound.rate = static_cast<int>(ov_info(&vf, -1)->rate);
    sound.channels = ov_info(&vf, -1)->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Gives the number of samples per channel, at most 4096 and often fewer; 0 is the end and
        // a negative value an error.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            // Cleared by hand before throwing, because OggVorbis_File has no destructor to do it.
            ov_clear(&vf);
            throw std::runtime_error("damaged stream in " + file.string());
        }
        if (n == 0) break;
        // Copied at once, since pcm points into the decoder's own buffers, which the next read may
        // reuse.
        sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return sound;
}

// The floor keeps log10 away from zero, so silence reads as -180 dB; an amplitude of 1.0 gives 0
// dB and 0.5 about -6.
double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double peakDb(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return toDb(peak);
}

double rmsDb(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    // An empty range counts as silence; without this the division below would be by zero or by a
    // wrapped-around size.
    if (to <= from) return toDb(0.0);
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return toDb(std::sqrt(sum / static_cast<double>(to - from)));
}

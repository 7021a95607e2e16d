/*
 * Saves pictures through libpng, either as plain RGB or with a palette built from the colours in
 * use. Both writers prepare the pixel rows first, then hand them to a shared routine along with a
 * callback that fills in the header chunks. The rows are pointers into buffers owned by the
 * writers, so those buffers must live until the shared routine returns.
 */
#include "png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Writes the rows of one picture; `describe` sets the header and the colour chunks.
template <typename Describe>
void writeRows(const std::filesystem::path& file, std::vector<png_bytep>& rows, Describe describe) {
    // The smart pointer closes the file on each way out, including the throws below.
    FilePtr out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is null if either structure could not be created, so one test covers both.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    // libpng reports errors by jumping back here, also from inside `describe`. Such a jump skips
    // destructors, so `describe` must not create objects that need one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + file.string());
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, 9);
    describe(png, info);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

void writePng(const std::filesystem::path& file, const Image& image, bool keyTransparent) {
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
    // Rgb is three packed bytes, exactly a PNG RGB row.
    static_assert(sizeof(Rgb) == 3);
    // A copy, because libpng takes pointers to writable rows while the image is const.
    std::vector<Rgb> pixels = image.pixels();
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(&pixels[static_cast<std::size_t>(y) * image.width()]);
    writeRows(file, rows, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (keyTransparent) {
            png_color_16 key{};
            key.red = kKey.r;
            key.green = kKey.g;
            key.blue = kKey.b;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    });
}

void writeIndexedPng(const std::filesystem::path& file, const Image& image, bool keyTransparent) {
    // The palette in the order the colours first appear, the key first when it is see-through so
    // that the transparency chunk holds a single entry.
    std::vector<Rgb> palette;
    // The key takes up a palette slot even if no pixel uses it, leaving 255 for other colours.
    if (keyTransparent) palette.push_back(kKey);
    std::vector<int> indices;
    indices.reserve(image.pixels().size());
    for (const Rgb& c : image.pixels()) {
        auto found = std::find(palette.begin(), palette.end(), c);
        if (found == palette.end()) {
            if (palette.size() == 256) throw std::runtime_error(file.string() + ": more than 256 colours");
            // Inserting may move the palette's storage, so the returned iterator replaces the old
            // one.
            found = palette.insert(palette.end(), c);
        }
        indices.push_back(static_cast<int>(found - palette.begin()));
    }
    // Doubling gives 1, 2, 4 or 8, the depths PNG allows for palettes: 3 colours need 2 bits, 17
    // need 8.
    int depth = 1;
    while ((std::size_t{1} << depth) < palette.size()) depth *= 2;
    // Pixels packed into bytes from the high bits down, as PNG wants them.
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width()) * depth + 7) / 8;
    std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(image.height()), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        png_bytep row = &packed[rowBytes * static_cast<std::size_t>(y)];
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < image.width(); ++x) {
            const int bit = x * depth;
            const int index = indices[static_cast<std::size_t>(y) * image.width() + x];
            // With depth 2, pixel 1 starts at bit 2 and is shifted left by 8 - 2 - 2 = 4. Each
            // depth divides 8, so a pixel stays within one byte.
            row[bit / 8] = static_cast<png_byte>(row[bit / 8] | index << (8 - depth - bit % 8));
        }
    }
    std::vector<png_color> colours;
    for (const Rgb& c : palette) colours.push_back({c.r, c.g, c.b});
    // Alpha for entry 0, the key; palette entries beyond the chunk's length count as opaque.
    png_byte seeThrough = 0;
    writeRows(file, rows, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), depth,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        if (keyTransparent) png_set_tRNS(png, info, &seeThrough, 1, nullptr);
    });
}

}  // namespace assetgen

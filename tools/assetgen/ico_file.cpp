/*
 * Builds a one-picture icon file in memory, the headers followed by the PNG's bytes unchanged, and
 * then writes it out in one piece. The PNG is never decoded, so the size entered in the directory
 * is simply the caller's word for it.
 */
#include "ico_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Low byte first, as the format wants: 0x0102 is stored as 02 01. put32 builds on this, low half
// first.
void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

void writeIcoFromPng(const std::filesystem::path& ico, const std::filesystem::path& png, int size) {
    if (size < 1 || size > 256) throw std::runtime_error("an icon is 1 to 256 pixels wide");
    std::ifstream in(png, std::ios::binary);
    const std::vector<unsigned char> picture{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened yields no bytes, so it ends here just like an empty one.
    if (picture.empty()) throw std::runtime_error("cannot read " + png.string());

    constexpr std::uint32_t kHeaderBytes = 6 + 16;  // the file header, then one directory entry
    std::vector<unsigned char> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, 1);  // one picture
    const auto side = static_cast<unsigned char>(size == 256 ? 0 : size);  // 0 stands for 256
    out.insert(out.end(), {side, side, 0, 0});  // width, height, no palette, reserved
    put16(out, 1);   // colour planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<std::uint32_t>(picture.size()));
    // The picture's offset from the start of the file, 22, which holds only while exactly these
    // two headers precede it.
    put32(out, kHeaderBytes);
    out.insert(out.end(), picture.begin(), picture.end());

    std::ofstream file(ico, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + ico.string());
}

}  // namespace assetgen

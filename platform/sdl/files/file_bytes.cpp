#include "file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace sdl_layer {

std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // Names are UTF-8 whatever the host's locale says.
    const std::filesystem::path name(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    if (error || size == 0 || size > maxBytes) return std::nullopt;

    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank under us is as good as truncated.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace sdl_layer

// Whole game files read into memory, so that their headers can be checked before any decoder
// sees them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sdl_layer {

// No game file comes near this; anything larger is refused unread.
inline constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

// The bytes of a regular, non-empty file of at most maxBytes, or nothing.
std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path,
                                                        std::size_t maxBytes = kMaxFileBytes);

}  // namespace sdl_layer

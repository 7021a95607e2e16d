// Handles of a real platform: images, sounds and fonts live in tables of their own, and each kind
// of handle carries its kind in the high bits, so that a sound handle given to DrawImage (or any
// other mix-up) is an unknown handle there and is ignored like -1.
#pragma once

#include <cstddef>
#include <vector>

namespace platform_shared {

enum class HandleKind : int { Image = 0, Sound = 1, Font = 2 };

inline constexpr int kHandleIndexBits = 24;
inline constexpr int kHandleIndexMask = (1 << kHandleIndexBits) - 1;

constexpr int makeHandle(HandleKind kind, std::size_t index) {
    return (static_cast<int>(kind) << kHandleIndexBits) | static_cast<int>(index);
}

// The table index a handle stands for, or -1 when it is not a handle of this kind.
constexpr int handleIndex(HandleKind kind, int handle) {
    if (handle < 0 || (handle >> kHandleIndexBits) != static_cast<int>(kind)) return -1;
    return handle & kHandleIndexMask;
}

// The entry of a table a handle of this kind stands for, or null.
template <class T>
T* findByHandle(std::vector<T>& table, HandleKind kind, int handle) {
    const int index = handleIndex(kind, handle);
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace platform_shared

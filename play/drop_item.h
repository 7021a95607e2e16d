// The one item a removed enemy may leave behind.
#pragma once

#include <cstdint>

enum ItemKind : std::int32_t {
    Heal = 1,
    PowerUp = 2,
    Fragment = 3,
};

struct DropItem {
    std::uint8_t active = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t hitRadius = 0;
};

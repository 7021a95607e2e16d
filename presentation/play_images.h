// The pictures a play frame is drawn from, in the tables the drawing indexes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform.h"

// A table of handles that draw nothing until something is loaded into them.
template <std::size_t N>
constexpr std::array<std::int32_t, N> noImages() {
    std::array<std::int32_t, N> table{};
    table.fill(kInvalidHandle);
    return table;
}

struct PlayImages {
    std::int32_t background = kInvalidHandle;
    std::int32_t archer = kInvalidHandle;
    // [kind][animation frame]; kinds 1 to 5, row 0 unused.
    std::array<std::array<std::int32_t, 2>, 6> enemies{noImages<2>(), noImages<2>(), noImages<2>(),
                                                       noImages<2>(), noImages<2>(), noImages<2>()};
    std::array<std::int32_t, 3> boss = noImages<3>();
    // [projectile kind]: 0 the arrow, 1 to 6 the shots of each enemy kind; 4 stays empty.
    std::array<std::int32_t, 7> projectiles = noImages<7>();
    // [item kind]: 1 heal (also the life icon), 2 power, 3 fragment; 0 unused.
    std::array<std::int32_t, 4> items = noImages<4>();
    std::array<std::int32_t, 6> enemyExplosion = noImages<6>();
    std::array<std::int32_t, 6> archerExplosion = noImages<6>();
};

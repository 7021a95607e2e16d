// The pictures a play frame is drawn from, in the tables the drawing indexes.
#pragma once

#include <array>
#include <cstdint>

struct PlayImages {
    std::int32_t background = -1;
    std::int32_t archer = -1;
    // [kind][animation frame]; kinds 1 to 5, row 0 unused.
    std::array<std::array<std::int32_t, 2>, 6> enemies{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
    std::array<std::int32_t, 3> boss{-1, -1, -1};
    // [projectile kind]: 0 the arrow, 1 to 6 the shots of each enemy kind; 4 stays empty.
    std::array<std::int32_t, 7> projectiles{-1, -1, -1, -1, -1, -1, -1};
    // [item kind]: 1 heal (also the life icon), 2 power, 3 fragment; 0 unused.
    std::array<std::int32_t, 4> items{-1, -1, -1, -1};
    std::array<std::int32_t, 6> enemyExplosion{-1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, 6> archerExplosion{-1, -1, -1, -1, -1, -1};
};

// Deterministic randomness for the procedural pictures: the same seed gives the same picture on
// every machine (integer hashing only, no library generators).
#pragma once

#include <cstdint>

namespace assetgen {

class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1) on a grid of `cell` pixels; `periodX` (a multiple of `cell`, or 0)
// makes it repeat along x so that tiled pictures meet without a seam.
double valueNoise(double x, double y, int cell, std::uint32_t seed, int periodX = 0);

}  // namespace assetgen

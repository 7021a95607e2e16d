/*
 * Turns integer hashes into repeatable values: a stepped generator for sequences, and corner noise
 * blended across a grid. The hashing is unsigned, so overflow wraps instead of being undefined.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {

std::uint64_t SplitMix::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

namespace {

double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeping 24 bits and dividing by 2^24 holds the result below 1.
    return (h & 0xffffff) / 16777216.0;
}

double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double valueNoise(double x, double y, int cell, std::uint32_t seed, int periodX) {
    const double gx = x / cell, gy = y / cell;
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    const double tx = smooth(gx - x0), ty = smooth(gy - y0);
    const int cells = periodX > 0 ? periodX / cell : 0;
    // `%` keeps a negative sign, hence the second addition: with 5 cells, -1 becomes 4 and 5
    // becomes 0.
    auto wrap = [cells](int v) { return cells > 0 ? ((v % cells) + cells) % cells : v; };
    const double a = lattice(wrap(x0), y0, seed), b = lattice(wrap(x0 + 1), y0, seed);
    const double c = lattice(wrap(x0), y0 + 1, seed), d = lattice(wrap(x0 + 1), y0 + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace assetgen

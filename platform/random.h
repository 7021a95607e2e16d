// The game's random number generator, the same on every platform and standard library.
//
// xoshiro256** (Blackman and Vigna) seeded through splitmix64; ranges use Lemire's
// multiply-and-reject method, so every value of 0..n is equally likely and the sequence for a
// given seed is fixed.
#pragma once

#include <cstdint>
#include <optional>

class RandomGenerator {
public:
    RandomGenerator() { reseed(1); }
    explicit RandomGenerator(std::uint64_t seed) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // A whole number from 0 to n inclusive; 0 for n <= 0.
    std::int32_t upTo(std::int32_t n);

private:
    std::uint64_t state_[4]{};
};

// A seed that differs between program runs (the OS's entropy, mixed with the clock).
std::uint64_t seedFromSystem();

// TIRPA_SEED=N in the environment: the seed N, a whole number read as tirpa-trace reads --seed, so a
// session of the real game can be replayed on the headless platform. Nothing when it is unset or
// not a whole number.
std::optional<std::uint64_t> seedFromEnvironment();

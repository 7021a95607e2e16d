/*
 * Produces repeatable random numbers from a 64-bit seed. reseed spreads the seed over four state
 * words, next steps them, and upTo scales the upper 32 bits of a step to a range. The two free
 * functions supply seeds, from the system or the environment.
 */
#include "random.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomGenerator::reseed(std::uint64_t seed) {
    for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t RandomGenerator::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::int32_t RandomGenerator::upTo(std::int32_t n) {
    if (n <= 0) return 0;
    // Unsigned, because n = 2147483647 plus 1 does not fit a signed 32-bit number.
    const std::uint32_t range = static_cast<std::uint32_t>(n) + 1U;
    std::uint64_t m = (next() >> 32) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, the surplus that would favour some values. For n = 5, range is 6
        // and threshold 4, so low values 0 to 3 are drawn again.
        const std::uint32_t threshold = (0U - range) % range;
        while (low < threshold) {
            m = (next() >> 32) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::int32_t>(m >> 32);
}

std::uint64_t seedFromSystem() {
    std::uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock alone still differs between runs.
    }
    return seed ^ static_cast<std::uint64_t>(
                      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::optional<std::uint64_t> seedFromEnvironment() {
    const char* text = std::getenv("TIRPA_SEED");
    if (text == nullptr || *text == '\0') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long seed = std::strtoll(text, &end, 10);
    // Rejects overflow and trailing characters, as in 12x. A negative seed wraps: -1 becomes 2^64
    // - 1.
    if (errno != 0 || end == nullptr || *end != '\0') return std::nullopt;
    return static_cast<std::uint64_t>(seed);
}

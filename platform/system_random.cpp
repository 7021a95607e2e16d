#include <optional>

#include "platform.h"
#include "random.h"

// One generator for the whole run, kept over a restart of the platform and seeded from the system
// the first time a number is drawn, before the platform starts or after; from TIRPA_SEED where it
// is set, to replay a session. Every real platform's (the headless one scripts its numbers).
int RandomUpTo(int n) {
    static std::optional<RandomGenerator> generator;
    if (!generator) {
        const std::optional<std::uint64_t> seed = seedFromEnvironment();
        generator.emplace(seed ? *seed : seedFromSystem());
    }
    return generator->upTo(n);
}

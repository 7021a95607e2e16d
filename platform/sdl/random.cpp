#include <optional>

#include "platform.h"
#include "random.h"

// One generator for the whole run, kept over a restart of the platform and seeded from the system
// the first time a number is drawn, before the platform starts or after.
int RandomUpTo(int n) {
    static std::optional<RandomGenerator> generator;
    if (!generator) generator.emplace(seedFromSystem());
    return generator->upTo(n);
}

#include "platform.h"
#include "random.h"

// One generator for the whole run, seeded from the system the first time a number is drawn.
int RandomUpTo(int n) {
    static RandomGenerator generator(seedFromSystem());
    return generator.upTo(n);
}

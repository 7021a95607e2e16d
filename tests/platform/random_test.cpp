// RandomUpTo: whole numbers from 0 to n inclusive, every one of them reached.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "platform.h"
#include "random.h"

namespace {

TEST(RandomUpTo, CoversZeroToNInclusive) {
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int value = RandomUpTo(5);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 5);
        ++seen[static_cast<std::size_t>(value)];
    }
    for (int count : seen) EXPECT_GT(count, 800);  // about 1000 each
    EXPECT_EQ(RandomUpTo(0), 0);
}

// TIRPA_SEED is read as tirpa-trace reads --seed; anything else leaves the system's seed.
TEST(SeedFromEnvironment, TakesAWholeNumberAndNothingElse) {
    const struct {
        const char* value;  // nullptr: unset
        std::optional<std::uint64_t> seed;
    } cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"42", 42},
        {"0", 0},
        {"-1", UINT64_MAX},
        {"9223372036854775807", 9223372036854775807ULL},
        {"9223372036854775808", std::nullopt},  // past what --seed takes
        {"12x", std::nullopt},
        {"seed", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.value) setenv("TIRPA_SEED", c.value, 1);
        else unsetenv("TIRPA_SEED");
        EXPECT_EQ(seedFromEnvironment(), c.seed) << (c.value ? c.value : "(unset)");
    }
    unsetenv("TIRPA_SEED");
}

}  // namespace

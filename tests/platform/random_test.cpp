// RandomUpTo: whole numbers from 0 to n inclusive, every one of them reached.
#include <gtest/gtest.h>

#include <array>

#include "platform.h"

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

}  // namespace

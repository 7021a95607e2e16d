// The state digest: every field a frame can change counts, and where a value sits counts too.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>

#include "game.h"
#include "state_digest.h"

namespace {

template <typename T>
struct IsTable : std::false_type {};
template <typename T, std::size_t N>
struct IsTable<std::array<T, N>> : std::true_type {};

// Calls `leaf(path, value)` for every plain field under `value`, slots of tables one by one.
template <typename T, typename Leaf>
void eachLeaf(const std::string& path, T& value, Leaf& leaf) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        leaf(path, value);
    } else if constexpr (IsTable<T>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) eachLeaf(path + "[" + std::to_string(i) + "]", value[i], leaf);
    } else {
        visitFields(value, [&](const char* name, auto& field) { eachLeaf(path + "." + name, field, leaf); });
    }
}

template <typename T>
void bump(T& value) {
    if constexpr (std::is_enum_v<T>)
        value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 1);
    else
        value = static_cast<T>(value + 1);
}

}  // namespace

TEST(StateDigest, EveryFieldOfTheShellAndTheWorldCounts) {
    auto game = std::make_unique<Game>();
    const std::uint64_t fresh = stateDigest(*game);
    int leaves = 0;
    auto check = [&](const std::string& path, auto& value) {
        ++leaves;
        const auto kept = value;
        bump(value);
        EXPECT_NE(stateDigest(*game), fresh) << path << " is not in the digest";
        value = kept;
        EXPECT_EQ(stateDigest(*game), fresh) << path;
    };
    eachLeaf("shell", game->shell, check);
    eachLeaf("world", game->world, check);
    EXPECT_GT(leaves, 3 + 7 * 8);  // the walk reached into the tables
}

TEST(StateDigest, APlaceAndItsValueAreNotInterchangeable) {
    // The same values in other fields or other slots are another state.
    Game a, b;
    a.world.player.x = 1;
    b.world.player.y = 1;
    EXPECT_NE(stateDigest(a), stateDigest(b));
    Game c, d;
    c.world.arrows[0].active = 1;
    d.world.arrows[1].active = 1;
    EXPECT_NE(stateDigest(c), stateDigest(d));
    const std::string hex = stateDigestHex(a);
    EXPECT_EQ(hex.size(), 16U);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
}

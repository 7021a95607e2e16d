/*
 * Reduces the shell and play world to one 64-bit number by feeding their fields, byte by byte,
 * into a running hash. The add template picks a rule from each value's type and calls itself for
 * arrays and records until it reaches plain values. Order matters: visiting the same fields in
 * another order gives another digest.
 */
#include "state_digest.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "game.h"

namespace {

// FNV-1a over bytes: simple, and the same on every system.
class Digest {
public:
    void byte(std::uint8_t b) {
        hash_ ^= b;
        hash_ *= 0x100000001b3ULL;
    }
    template <typename Unsigned>
    void littleEndian(Unsigned value) {
        // Shifting instead of copying memory fixes the byte order: a 16-bit 0x0102 is hashed as
        // 02, then 01.
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <typename T>
void add(Digest& d, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        add(d, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        // Must come before the integral case, since bool is an integral type that make_unsigned
        // does not accept.
        d.byte(value ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "float or double only");
        // By its bit pattern (memcpy: the web build's standard library has no std::bit_cast).
        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t> bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        d.littleEndian(bits);
    } else if constexpr (std::is_integral_v<T>) {
        // long is 4 bytes on Windows and in the browser, 8 on Linux: a field must not depend on it.
        static_assert(!std::is_same_v<T, long> && !std::is_same_v<T, unsigned long>, "fixed-width fields only");
        // Made unsigned before shifting: a 32-bit -1 becomes four FF bytes.
        d.littleEndian(static_cast<std::make_unsigned_t<T>>(value));
    } else if constexpr (IsArray<T>::value) {
        for (const auto& slot : value) add(d, slot);
    } else {
        // Names are ignored, so renaming a field keeps the digest while reordering fields changes
        // it.
        visitFields(value, [&](const char*, const auto& field) { add(d, field); });
    }
}

}  // namespace

std::uint64_t stateDigest(const Game& game) {
    Digest d;
    add(d, game.shell);
    add(d, game.world);
    return d.value();
}

std::string stateDigestHex(const Game& game) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::uint64_t value = stateDigest(game);
    std::string hex(16, '0');
    // The lowest four bits go to the last position, and leading zeros stay: 0x1f gives fourteen
    // zeros, then "1f".
    for (int i = 0; i < 16; ++i) hex[static_cast<std::size_t>(15 - i)] = kDigits[(value >> (4 * i)) & 0xF];
    return hex;
}

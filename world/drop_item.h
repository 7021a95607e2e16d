// The one item a removed enemy may leave behind.
#pragma once

#include <cstdint>

#include "live_slot.h"
#include "record_fields.h"

enum class ItemKind : std::int32_t {
    None = 0,
    Heal = 1,
    PowerUp = 2,
    Fragment = 3,
};

inline constexpr std::int32_t kItemRadius = 8;

struct DropItem {
    std::uint8_t active = 0;
    ItemKind kind = ItemKind::None;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t hitRadius = 0;
};

// Accepts const and mutable items alike; the visiting order is also the key order in the trace.
template <typename P, typename Visit>
    requires SameRecord<P, DropItem>
constexpr void visitFields(P& i, Visit&& visit) {
    visit("active", i.active);
    visit("kind", i.kind);
    visit("x", i.x);
    visit("y", i.y);
    visit("vx", i.vx);
    visit("hitRadius", i.hitRadius);
}
// Six visits must match six fields. Only the count is compared, so names and order rest on the
// list above.
static_assert(listsEveryField<DropItem>());

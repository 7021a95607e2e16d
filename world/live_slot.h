// Every table of actors is a set of slots with an `active` flag; a slot that goes out keeps its
// other fields.
#pragma once

template <typename Slot>
constexpr bool isLive(const Slot& slot) {
    return slot.active != 0;
}

// Each record lists its fields once, beside its definition, in a visitFields function; the trace
// writer and the tests print and compare records through it. listsEveryField makes a field added
// to a record but not to its list a compile error.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

template <typename P, typename Record>
concept SameRecord = std::same_as<std::remove_const_t<P>, Record>;

namespace record_fields_detail {

// Converts to any field type, so a record's brace initialiser takes as many of these as it has fields.
struct AnyField {
    template <typename T>
    constexpr operator T() const;  // never called: only used to count
};

template <typename Record, typename... Fields>
constexpr std::size_t countFields() {
    if constexpr (requires { Record{Fields{}..., AnyField{}}; })
        return countFields<Record, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

}  // namespace record_fields_detail

// The number of fields of a flat record (plain fields, no base class).
template <typename Record>
constexpr std::size_t fieldCount() {
    return record_fields_detail::countFields<Record>();
}

template <typename Record>
constexpr bool listsEveryField() {
    std::size_t listed = 0;
    Record record{};
    visitFields(record, [&](const char*, auto&) { ++listed; });
    return listed == fieldCount<Record>();
}

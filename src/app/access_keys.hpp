#pragma once

#include <cstdint>

#include "access/record.hpp"
#include "widgets/access_keys.hpp"

// The keys the window's widgets are known by to assistive technology. A row
// and its check mark take their task's id, so they stay the same objects
// while the list scrolls and changes.
namespace access_keys {

inline constexpr a11y::Key title = a11y::key_of("title");
inline constexpr a11y::Key day = a11y::key_of("day");
inline constexpr a11y::Key month = a11y::key_of("month");
inline constexpr a11y::Key year = a11y::key_of("year");
inline constexpr a11y::Key add = a11y::key_of("add");
inline constexpr a11y::Key toggle = a11y::key_of("toggle");
inline constexpr a11y::Key error = a11y::key_of("error");
inline constexpr a11y::Key list = a11y::key_of("list");

inline constexpr a11y::Key row(std::uint64_t task_id)
{
    return a11y::key_of(a11y::key_of("row"), task_id);
}
inline constexpr a11y::Key check(std::uint64_t task_id)
{
    return a11y::key_of(a11y::key_of("check"), task_id);
}

} // namespace access_keys

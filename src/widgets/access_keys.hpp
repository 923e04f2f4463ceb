#pragma once

#include <cstddef>

#include "access/record.hpp"

// The keys the widgets know themselves by to assistive technology, whatever
// the program draws with them: the window itself, and a field's context menu.
// The program adds the keys of its own widgets to these.
namespace access_keys {

inline constexpr a11y::Key frame = a11y::key_of("frame");

// A field's context menu, and its items from the first, 0.
inline constexpr a11y::Key menu(a11y::Key field)
{
    return a11y::key_of(a11y::key_of("menu"), field);
}
inline constexpr a11y::Key menu_item(a11y::Key field, std::size_t index)
{
    return a11y::key_of(menu(field), index);
}

} // namespace access_keys

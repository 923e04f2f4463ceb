#pragma once

// What the interface drew in one frame, told to assistive technology: each
// widget as a record, the frame's records as a snapshot. Knows nothing of the
// toolkit that drew them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "access/character_boxes.hpp"
#include "access/rect.hpp"
#include "access/shared_text.hpp"

namespace a11y {

// A widget's identity from frame to frame. Fixed widgets hash their name;
// rows take their task's id, so a row stays the same object while the list
// scrolls and changes around it.
using Key = std::uint64_t;

// No widget: the parent of the frame.
inline constexpr Key no_key = 0;

// FNV-1a, never 0.
constexpr Key key_of(std::string_view name)
{
    Key hash = 14695981039346656037ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash == no_key ? 1 : hash;
}

// Another key derived from a key and a number, such as a row's from its task id.
constexpr Key key_of(Key base, std::uint64_t n)
{
    Key hash = base;
    for (int byte = 0; byte < 8; ++byte) {
        hash = (hash ^ ((n >> (8 * byte)) & 0xff)) * 1099511628211ull;
    }
    return hash == no_key ? 1 : hash;
}

enum class Role : std::uint8_t {
    frame,
    entry,
    push_button,
    notification, // a message to be spoken as it shows, like the date error
    label,
    list,
    list_item,
    menu, // a field's context menu
    menu_item,
};

// States that change as a person works; those that follow from the role
// (focusable, editable, enabled...) are added by the layer.
enum State : std::uint32_t {
    showing = 1u << 0,
    focused = 1u << 1,
    pressed = 1u << 2,  // held down
    disabled = 1u << 3, // greyed: it does nothing now
};

struct Record {
    Key key = no_key;
    Key parent = no_key;
    Role role = Role::label;
    std::string name;
    std::string description; // for entries, the hint shown while empty
    Rect rect;
    std::uint32_t states = showing;
    // Entries: the text, the caret and the selection, in characters. The
    // selection is [selection_start, selection_end), the caret at one of
    // its ends; nothing is selected while it is empty, wherever its ends.
    SharedText text;
    int caret = 0;
    int selection_start = 0;
    int selection_end = 0;
    // Entries: where each character is drawn. The field draws code point by
    // code point on one line, from `text_x` (scrolled with the text), each
    // as wide as its advance; `advances` holds those of the code points in
    // `text`, ordered by code point.
    float text_x = 0;
    float text_y = 0;
    float line_height = 0;
    std::vector<std::pair<char32_t, float>> advances;
    // Entries that draw their text shaped: each character's box where it
    // is drawn (in visual order on the line, whatever its logical place),
    // shared from frame to frame while they stay. When set, these stand
    // instead of the advances.
    std::shared_ptr<const CharacterBoxes> boxes;
    // Lists: the number of rows in all, in view or not. List items: their
    // place among them, from 1.
    int set_size = 0;
    int position = 0;
};

// One frame's records, parents before their children, siblings in the order
// they were drawn. Messages to be spoken once, such as "Added Buy milk".
struct Snapshot {
    std::vector<Record> records;
    std::vector<std::string> announcements;
};

// What assistive technology asked for, to be carried out by the next frame
// as a person's own click or keystroke would be.
struct Request {
    enum class Kind : std::uint8_t {
        press,       // a button's action
        focus,       // grab the keyboard focus
        set_text,    // replace an entry's text with `text`
        insert_text, // insert `text` at `offset`
        delete_text, // delete characters [offset, end)
        set_caret,   // move the caret to `offset`
        select,      // select from `offset` to `end`, the caret at `end`
    };
    Key key = no_key;
    Kind kind = Kind::press;
    std::string text;
    int offset = 0;
    int end = 0;
};

} // namespace a11y

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "access/rect.hpp"

namespace a11y {

// Where a field that lays out only part of its text, around what shows,
// draws each character: a box each in that part, one empty box shared by all
// the characters before it (at its start) and one by all those after it (at
// its end), where they would scroll in from. Kept this way, a title of a
// mebibyte has a thousand boxes or so, not one per character.
struct CharacterBoxes {
    int count = 0;         // characters in the text
    int first = 0;         // the first character with a box of its own
    std::vector<Rect> own; // theirs, in the order of the text
    Rect before;           // every character before `first`
    Rect after;            // every character after the own ones, and the end

    // The box of the character at `offset`; at the end of the text, an empty
    // one where the next would go; past it, none.
    std::optional<Rect> box(int offset) const
    {
        if (offset < 0 || offset > count) {
            return std::nullopt;
        }
        if (offset < first) {
            return before;
        }
        const auto index = static_cast<std::size_t>(offset - first);
        return index < own.size() ? own[index] : after;
    }
};

} // namespace a11y

#pragma once

// Character offsets into UTF-8 text, as ATK counts them.

#include <cstddef>
#include <string_view>
#include <utility>

namespace a11y {

int count_characters(std::string_view text);

// The character starting at byte `at`, which moves on to the next one, never
// past the text. Bytes that are not UTF-8 read as U+FFFD, as utf8_step
// steps them.
char32_t read_character(std::string_view text, std::size_t& at);

// The bytes of characters [start, end); an end of -1 or past the text is its
// end, a start past it is empty.
std::pair<std::size_t, std::size_t> byte_range(std::string_view text, int start, int end);

enum class Unit { character, word, all };

// The characters [start, end) of the unit at `offset`. A word runs from its
// first letter to the first letter of the next, as ATK's word start boundary does.
std::pair<int, int> unit_at(std::string_view text, int offset, Unit unit);

// How `before` became `after`: `removed` characters at `at` gave way to `added` ones.
struct TextEdit {
    int at = 0;
    int removed = 0;
    int added = 0;
};
TextEdit text_edit(std::string_view before, std::string_view after);

} // namespace a11y

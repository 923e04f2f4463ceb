/*
 * Turns character offsets into byte positions and back by stepping through the UTF-8 from the
 * start of the text, so the cost grows with its length. Tree::publish calls text_edit for the
 * characters that changed, then feeds those offsets to byte_range to cut out the removed and added
 * text for its signals.
 */
#include "access/text_units.hpp"

#include <glib.h>

#include "utf8/utf8_step.hpp"

namespace a11y {
namespace {

bool is_space(std::string_view text, std::size_t at)
{
    return g_unichar_isspace(utf8_step(text, at).character);
}

// The byte after the character at `at`, never past the text.
std::size_t next_character(std::string_view text, std::size_t at)
{
    return utf8_step(text, at).next;
}

// The byte where character `offset` starts, or the text's size.
std::size_t byte_of(std::string_view text, int offset)
{
    std::size_t at = 0;
    // Stops at the text's end, so an offset past it gives the text's size.
    for (int n = 0; n < offset && at < text.size(); ++n) {
        at = next_character(text, at);
    }
    return at;
}

} // namespace

int count_characters(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at = next_character(text, at)) {
        ++count;
    }
    return count;
}

char32_t read_character(std::string_view text, std::size_t& at)
{
    const Utf8Step step = utf8_step(text, at);
    at = step.next;
    return step.character;
}

std::pair<std::size_t, std::size_t> byte_range(std::string_view text, int start, int end)
{
    const std::size_t from = byte_of(text, start < 0 ? 0 : start);
    const std::size_t to = end < 0 ? text.size() : byte_of(text, end);
    // A reversed range becomes empty at `from`, so `to - from` can't wrap around.
    return {from, to < from ? from : to};
}

std::pair<int, int> unit_at(std::string_view text, int offset, Unit unit)
{
    const int length = count_characters(text);
    // An offset equal to the length is valid: the place after the last character.
    if (offset < 0 || offset > length) {
        return {0, 0};
    }
    if (unit == Unit::all) {
        return {0, length};
    }
    if (unit == Unit::character) {
        return {offset, offset < length ? offset + 1 : offset};
    }
    // Walk the characters once, remembering where each word starts.
    int start = 0;
    int n = 0;
    // Lets a letter at offset 0 start a word.
    bool previous_space = true;
    for (std::size_t at = 0; at < text.size(); ++n) {
        const bool space = is_space(text, at);
        if (!space && previous_space) {
            // In "ab cd", offset 2 is the space; the word starting at 3 ends the unit, giving {0,
            // 3}.
            if (n > offset) {
                return {start, n};
            }
            start = n;
        }
        previous_space = space;
        at = next_character(text, at);
    }
    return {start, length};
}

TextEdit text_edit(std::string_view before, std::string_view after)
{
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    while (head > 0 && head < before.size() && continues_character(before[head])) {
        --head; // not into the middle of a character
    }
    std::size_t tail = 0;
    // Leaving out the head keeps the two matches from overlapping: "aa" to "aaa" has head 2, tail
    // 0, so one character added at 2.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    // Different characters can share their last bytes, so the tail shrinks until it begins on a
    // whole character.
    while (tail > 0 && continues_character(before[before.size() - tail])) {
        --tail;
    }
    return {count_characters(before.substr(0, head)),
            count_characters(before.substr(head, before.size() - head - tail)),
            count_characters(after.substr(head, after.size() - head - tail))};
}

} // namespace a11y

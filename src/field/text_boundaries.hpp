#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Where a caret may stand in a UTF-8 text, where its words are, and where
// each character starts: all in bytes, so the text itself stays as it came.
// Bytes that are not UTF-8 are one character each, as the shaper takes them.
struct TextBoundaries {
    // Grapheme cluster edges, from 0 to the text's size: a caret stands only
    // here, never inside an emoji sequence, a flag or a conjunct.
    std::vector<std::uint32_t> stops;
    // Where each character starts, plus the text's size.
    std::vector<std::uint32_t> characters;
    // Word segments (letters or digits), in order: found by find_words,
    // only when asked for.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> words;
    bool words_found = false;
    // The text's direction, from its first strong character, as the
    // shaper takes it, and where that character starts (the text's size
    // when there is none).
    bool right_to_left = false;
    std::uint32_t first_strong = 0;

    std::uint32_t size() const { return stops.empty() ? 0 : stops.back(); }

    bool is_stop(std::uint32_t at) const;
    // The nearest stop at or before / at or after `at`.
    std::uint32_t stop_at_or_before(std::uint32_t at) const;
    std::uint32_t stop_at_or_after(std::uint32_t at) const;
    // The stop one cluster before / after `at`, or the text's edge.
    std::uint32_t previous_stop(std::uint32_t at) const;
    std::uint32_t next_stop(std::uint32_t at) const;
    // Ctrl+Left: the start of the word before `at`. Ctrl+Right: the end of
    // the word after it. Each the text's edge when there is none.
    std::uint32_t previous_word_start(std::uint32_t at) const;
    std::uint32_t next_word_end(std::uint32_t at) const;
    // What a double click at `at` selects: the word there, or else the
    // stretch between the words around it.
    std::pair<std::uint32_t, std::uint32_t> word_around(std::uint32_t at) const;
};

// Finds the caret places of `utf8` with ICU's break iterator.
TextBoundaries find_boundaries(std::string_view utf8);
// The same for `utf8` after one change to the text `bounds` were found for:
// its bytes [from, from + removed) became the `inserted` bytes now at
// [from, from + inserted). Reads the text again only around the change, so
// that a keystroke in a mebibyte costs little more than in a word; the
// words are forgotten.
void update_boundaries(std::string_view utf8, TextBoundaries& bounds, std::uint32_t from, std::uint32_t removed,
                       std::uint32_t inserted);
// Finds its words, once: what Ctrl+arrows and a double click need, and a
// keystroke does not.
void find_words(std::string_view utf8, TextBoundaries& bounds);

// Where a Backspace with the caret at `caret` starts deleting: the cluster
// before the caret, except in scripts where a person corrects a mark after
// its base (Indic scripts, Thai, Arabic and Hebrew marks...), where it takes
// the last character alone, as Pango's backspace_deletes_character says.
std::uint32_t backspace_start(std::string_view utf8, const TextBoundaries& bounds, std::uint32_t caret);

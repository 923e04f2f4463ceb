#pragma once

#include <cstddef>
#include <string_view>

// One step along UTF-8 text, the one way every room reads it: the field,
// the shaper, assistive technology and the date reader count the same
// characters in the same text, valid or not. Bytes that are not UTF-8 (a
// stray continuation byte, a cut or overlong sequence, an encoded
// surrogate, anything above U+10FFFF) read as U+FFFD, one for each maximal
// invalid part as Unicode recommends.

inline constexpr char32_t replacement_character = 0xfffd;

// A byte that continues a character. Any other byte starts one: a
// character's bytes after its first all continue it.
constexpr bool continues_character(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

struct Utf8Step {
    char32_t character = 0;
    std::size_t next = 0; // the byte after it
};

// The character that starts at byte `at`, before the text's end.
Utf8Step utf8_step(std::string_view text, std::size_t at);

// The byte where the character before byte `at` starts, `at` being where
// one starts and not the text's start.
std::size_t utf8_step_back(std::string_view text, std::size_t at);

// The first byte at or after `at` where a character starts: `at` itself
// unless it is inside one.
std::size_t utf8_boundary_from(std::string_view text, std::size_t at);

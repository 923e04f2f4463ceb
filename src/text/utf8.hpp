#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The characters of a UTF-8 text as they are drawn, each with the byte
// offset it starts at, stepped as utf8/utf8_step.hpp steps (U+FFFD for
// what is not UTF-8); the text itself is left as it is.
struct DecodedText {
    std::vector<char32_t> characters;
    std::vector<std::uint32_t> offsets; // one per character, plus the end
    bool cut = false;                   // stopped at the limit with text left over

    void clear();
};

// Decodes at most `limit` characters into `out` (its storage is reused).
void decode_utf8(std::string_view text, std::size_t limit, DecodedText& out);

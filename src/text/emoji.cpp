/*
 * Writes into `emoji` a 1 for each character to be shown as a picture and a 0 for the rest. One
 * pass goes left to right, trying a flag first, then a keycap, then pictographs joined by ZWJ, and
 * each branch moves past what it has read, so no character is judged twice. `emoji` needs at least
 * as many elements as `text`, since marking writes through it unchecked.
 */
#include "text/emoji.hpp"

#include <unicode/uchar.h>

#include <algorithm>

namespace {

constexpr char32_t zwj = 0x200D;
constexpr char32_t text_style = 0xFE0E;
constexpr char32_t emoji_style = 0xFE0F;
constexpr char32_t keycap = 0x20E3;

bool has(char32_t c, UProperty property)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), property) != 0;
}

bool regional_indicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool skin_tone(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool tag(char32_t c)
{
    return c >= 0xE0020 && c <= 0xE007F;
}

bool keycap_base(char32_t c)
{
    return (c >= '0' && c <= '9') || c == '#' || c == '*';
}

// Below U+00A9 only the keycap bases are emoji, which saves a property look-up
// for most of every Latin title.
bool pictographic(char32_t c)
{
    return c >= 0xA9 && (has(c, UCHAR_EMOJI) || has(c, UCHAR_EXTENDED_PICTOGRAPHIC));
}

// One emoji with what may follow it; `end` is past it. True when this element
// asks for emoji presentation.
bool read_element(std::span<const char32_t> text, std::size_t start, std::size_t& end)
{
    const char32_t base = text[start];
    end = start + 1;
    // The default gives way to a style selector, and a skin tone or tags after that override the
    // selector in turn: with U+FE0E and then a skin tone, the element is still a picture.
    bool picture = has(base, UCHAR_EMOJI_PRESENTATION);
    if (end < text.size() && (text[end] == emoji_style || text[end] == text_style)) {
        picture = text[end] == emoji_style;
        ++end;
    }
    if (end < text.size() && skin_tone(text[end])) {
        picture = true;
        ++end;
    }
    if (end < text.size() && tag(text[end])) {
        picture = true;
        while (end < text.size() && tag(text[end])) {
            ++end;
        }
    }
    return picture;
}

} // namespace

void mark_emoji(std::span<const char32_t> text, std::span<std::uint8_t> emoji)
{
    std::fill(emoji.begin(), emoji.end(), 0);
    std::size_t at = 0;
    const auto mark = [&](std::size_t from, std::size_t to) { std::fill(emoji.begin() + from, emoji.begin() + to, 1); };
    while (at < text.size()) {
        const char32_t c = text[at];
        if (regional_indicator(c)) {
            // Indicators pair up from the left: five in a row give two flags and a lone one, which
            // is marked too.
            const std::size_t end = at + (at + 1 < text.size() && regional_indicator(text[at + 1]) ? 2 : 1);
            mark(at, end);
            at = end;
            continue;
        }
        if (keycap_base(c)) {
            std::size_t end = at + 1;
            // U+FE0F is optional here, but without U+20E3 the base stays text.
            if (end < text.size() && text[end] == emoji_style) {
                ++end;
            }
            if (end < text.size() && text[end] == keycap) {
                mark(at, end + 1);
                at = end + 1;
            } else {
                ++at;
            }
            continue;
        }
        if (!pictographic(c)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        bool picture = read_element(text, at, end);
        // A ZWJ with no pictograph after it stays outside. One element that asks for a picture
        // marks the whole sequence. `read_element` stands before `||` because it must run each
        // time: it is what moves `end`.
        while (end + 1 < text.size() && text[end] == zwj && pictographic(text[end + 1])) {
            picture = read_element(text, end + 1, end) || picture;
        }
        if (picture) {
            mark(at, end);
        }
        at = end;
    }
}

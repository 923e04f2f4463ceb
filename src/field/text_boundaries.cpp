#include "field/text_boundaries.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "text/utf8.hpp"

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// The text as ICU reads it, with the character each UTF-16 unit belongs to.
struct Utf16Text {
    std::vector<UChar> units;
    std::vector<std::uint32_t> character_of; // one per unit, plus the end
};

Utf16Text to_utf16(const DecodedText& decoded)
{
    Utf16Text out;
    out.units.reserve(decoded.characters.size());
    out.character_of.reserve(decoded.characters.size() + 1);
    for (std::size_t i = 0; i < decoded.characters.size(); ++i) {
        const auto c = static_cast<UChar32>(decoded.characters[i]);
        if (U16_LENGTH(c) == 2) {
            out.units.push_back(U16_LEAD(c));
            out.character_of.push_back(static_cast<std::uint32_t>(i));
            out.units.push_back(U16_TRAIL(c));
        } else {
            out.units.push_back(static_cast<UChar>(c));
        }
        out.character_of.push_back(static_cast<std::uint32_t>(i));
    }
    out.character_of.push_back(static_cast<std::uint32_t>(decoded.characters.size()));
    return out;
}

BreakIterator open_iterator(UBreakIteratorType type, const Utf16Text& text)
{
    UErrorCode status = U_ZERO_ERROR;
    BreakIterator it(ubrk_open(type, "", text.units.data(), static_cast<int32_t>(text.units.size()), &status));
    return U_SUCCESS(status) ? std::move(it) : nullptr;
}

bool virama(char32_t c)
{
    return u_getCombiningClass(static_cast<UChar32>(c)) == 9;
}

// A virama between two letters of its script joins them into a conjunct,
// one cluster on screen; the ICU of this release still breaks there.
bool inside_conjunct(const DecodedText& text, std::size_t character)
{
    if (character < 2 || character >= text.characters.size() || !virama(text.characters[character - 1])) {
        return false;
    }
    const auto letter = static_cast<UChar32>(text.characters[character]);
    const auto base = static_cast<UChar32>(text.characters[character - 2]);
    UErrorCode status = U_ZERO_ERROR;
    return u_isalpha(letter) && u_charType(letter) == U_OTHER_LETTER &&
           uscript_getScript(letter, &status) == uscript_getScript(base, &status) && U_SUCCESS(status);
}

// Scripts whose clusters a person deletes whole: a letter with an accent
// was typed as one, and so is an emoji sequence.
bool deleted_whole(char32_t base)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(base), &status);
    if (U_FAILURE(status)) {
        return true;
    }
    switch (script) {
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_UNKNOWN:
        return true;
    default:
        return false;
    }
}

template <typename Less> auto find_after(const std::vector<std::uint32_t>& values, std::uint32_t at, Less less)
{
    return std::upper_bound(values.begin(), values.end(), at, less);
}

} // namespace

TextBoundaries find_boundaries(std::string_view utf8)
{
    TextBoundaries out;
    DecodedText decoded;
    decode_utf8(utf8, SIZE_MAX, decoded);
    out.characters = decoded.offsets;
    for (const char32_t c : decoded.characters) {
        const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
        if (direction == U_LEFT_TO_RIGHT || direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) {
            out.right_to_left = direction != U_LEFT_TO_RIGHT;
            break;
        }
    }
    const Utf16Text text = to_utf16(decoded);
    const auto byte_of_unit = [&](int32_t unit) { return decoded.offsets[text.character_of[unit]]; };

    out.stops.push_back(0);
    if (BreakIterator graphemes = open_iterator(UBRK_CHARACTER, text)) {
        for (int32_t at = ubrk_next(graphemes.get()); at != UBRK_DONE; at = ubrk_next(graphemes.get())) {
            if (!inside_conjunct(decoded, text.character_of[at])) {
                out.stops.push_back(byte_of_unit(at));
            }
        }
    } else { // no break rules: every character its own cluster
        out.stops.assign(decoded.offsets.begin(), decoded.offsets.end());
    }
    if (out.stops.back() != utf8.size()) {
        out.stops.push_back(static_cast<std::uint32_t>(utf8.size()));
    }

    return out;
}

void find_words(std::string_view utf8, TextBoundaries& out)
{
    if (out.words_found) {
        return;
    }
    out.words_found = true;
    DecodedText decoded;
    decode_utf8(utf8, SIZE_MAX, decoded);
    const Utf16Text text = to_utf16(decoded);
    const auto byte_of_unit = [&](int32_t unit) { return decoded.offsets[text.character_of[unit]]; };
    if (BreakIterator words = open_iterator(UBRK_WORD, text)) {
        int32_t from = ubrk_first(words.get());
        for (int32_t to = ubrk_next(words.get()); to != UBRK_DONE; from = to, to = ubrk_next(words.get())) {
            if (ubrk_getRuleStatus(words.get()) != UBRK_WORD_NONE) {
                const std::uint32_t begin = out.stop_at_or_before(byte_of_unit(from));
                const std::uint32_t end = out.stop_at_or_after(byte_of_unit(to));
                if (begin < end) {
                    out.words.emplace_back(begin, end);
                }
            }
        }
    }
}

bool TextBoundaries::is_stop(std::uint32_t at) const
{
    return std::binary_search(stops.begin(), stops.end(), at);
}

std::uint32_t TextBoundaries::stop_at_or_before(std::uint32_t at) const
{
    const auto after = std::upper_bound(stops.begin(), stops.end(), at);
    return after == stops.begin() ? 0 : *(after - 1);
}

std::uint32_t TextBoundaries::stop_at_or_after(std::uint32_t at) const
{
    const auto found = std::lower_bound(stops.begin(), stops.end(), at);
    return found == stops.end() ? size() : *found;
}

std::uint32_t TextBoundaries::previous_stop(std::uint32_t at) const
{
    const auto found = std::lower_bound(stops.begin(), stops.end(), at);
    return found == stops.begin() ? 0 : *(found - 1);
}

std::uint32_t TextBoundaries::next_stop(std::uint32_t at) const
{
    const auto found = find_after(stops, at, std::less<>());
    return found == stops.end() ? size() : *found;
}

std::uint32_t TextBoundaries::previous_word_start(std::uint32_t at) const
{
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (word->first < at) {
            return word->first;
        }
    }
    return 0;
}

std::uint32_t TextBoundaries::next_word_end(std::uint32_t at) const
{
    for (const auto& [begin, end] : words) {
        if (end > at) {
            return end;
        }
    }
    return size();
}

std::pair<std::uint32_t, std::uint32_t> TextBoundaries::word_around(std::uint32_t at) const
{
    std::uint32_t gap_start = 0;
    for (const auto& [begin, end] : words) {
        if (at < begin) {
            return {gap_start, begin};
        }
        if (at < end) {
            return {begin, end};
        }
        gap_start = end;
    }
    if (at == size() && !words.empty() && words.back().second == at) {
        return words.back(); // past the last letter: its word
    }
    return {gap_start, size()};
}

std::uint32_t backspace_start(std::string_view utf8, const TextBoundaries& bounds, std::uint32_t caret)
{
    const std::uint32_t cluster = bounds.previous_stop(caret);
    const auto first = std::lower_bound(bounds.characters.begin(), bounds.characters.end(), cluster);
    const auto last = std::lower_bound(bounds.characters.begin(), bounds.characters.end(), caret);
    if (last - first <= 1 || first == bounds.characters.end()) {
        return cluster;
    }
    DecodedText base;
    decode_utf8(utf8.substr(*first, *(first + 1) - *first), 1, base);
    if (base.characters.empty() || deleted_whole(base.characters[0])) {
        return cluster;
    }
    return *(last - 1);
}

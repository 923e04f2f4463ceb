#include "field/text_boundaries.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "text/utf8.hpp"

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// A part of a text as ICU reads it, with where in the text each character
// starts. Kept from one call to the next: a long title's arrays are not
// asked of the system anew on every keystroke.
struct Utf16Part {
    DecodedText piece; // decoded a piece at a time, to stay small
    std::vector<UChar> units;
    std::vector<std::uint32_t> characters; // where each character starts, plus the part's end
    std::optional<std::uint32_t> first_strong;
    bool right_to_left = false; // the first strong character's direction
};

// The direction a character gives a paragraph, if it is a strong one.
std::optional<bool> strong_right_to_left(char32_t c)
{
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
    if (direction == U_LEFT_TO_RIGHT || direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) {
        return direction != U_LEFT_TO_RIGHT;
    }
    return std::nullopt;
}

// Reads utf8[begin, end) into `out`, `begin` being where a character starts.
void read_part(std::string_view utf8, std::uint32_t begin, std::uint32_t end, Utf16Part& out)
{
    out.units.clear();
    out.characters.clear();
    out.first_strong.reset();
    // As many as the bytes at most: reserved, they are never copied to grow.
    out.units.reserve(end - begin);
    out.characters.reserve(end - begin + 1);
    constexpr std::size_t piece_characters = 4096;
    for (std::uint32_t at = begin; at < end; at += out.piece.offsets.back()) {
        decode_utf8(utf8.substr(at, end - at), piece_characters, out.piece);
        for (std::size_t i = 0; i < out.piece.characters.size(); ++i) {
            const char32_t c = out.piece.characters[i];
            const std::uint32_t byte = at + out.piece.offsets[i];
            out.characters.push_back(byte);
            if (!out.first_strong) {
                if (const auto right_to_left = strong_right_to_left(c)) {
                    out.first_strong = byte;
                    out.right_to_left = *right_to_left;
                }
            }
            if (U16_LENGTH(c) == 2) {
                out.units.push_back(U16_LEAD(c));
                out.units.push_back(U16_TRAIL(c));
            } else {
                out.units.push_back(static_cast<UChar>(c));
            }
        }
    }
    out.characters.push_back(end);
}

// Where in the text the character at each of a rising series of UTF-16
// units starts.
class UnitToByte {
  public:
    explicit UnitToByte(const Utf16Part& part) : part_(part) {}

    std::uint32_t operator()(int32_t at)
    {
        while (unit_ < at) {
            unit_ += U16_IS_LEAD(part_.units[static_cast<std::size_t>(unit_)]) ? 2 : 1;
            ++character_;
        }
        return part_.characters[character_];
    }

  private:
    const Utf16Part& part_;
    int32_t unit_ = 0;
    std::size_t character_ = 0;
};

Utf16Part& scratch()
{
    thread_local Utf16Part kept;
    return kept;
}

BreakIterator open_iterator(UBreakIteratorType type, const std::vector<UChar>& units)
{
    UErrorCode status = U_ZERO_ERROR;
    BreakIterator it(ubrk_open(type, "", units.data(), static_cast<int32_t>(units.size()), &status));
    return U_SUCCESS(status) ? std::move(it) : nullptr;
}

bool virama(char32_t c)
{
    return u_getCombiningClass(static_cast<UChar32>(c)) == 9;
}

// A virama between two letters of its script joins them into a conjunct,
// one cluster on screen; the ICU of this release still breaks there. `at`
// is a unit of `units` where a character starts.
bool inside_conjunct(const std::vector<UChar>& units, int32_t at)
{
    const auto size = static_cast<int32_t>(units.size());
    if (at >= size) {
        return false;
    }
    UChar32 letter = 0;
    U16_GET(units.data(), 0, at, size, letter);
    UChar32 mark = 0;
    UChar32 base = 0;
    int32_t before = at;
    if (before == 0) {
        return false;
    }
    U16_PREV(units.data(), 0, before, mark);
    if (before == 0 || !virama(static_cast<char32_t>(mark))) {
        return false;
    }
    U16_PREV(units.data(), 0, before, base);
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

// The caret places in utf8[begin, end) read as a text of its own, from
// `begin` to `end`, both included; `part` holds it read. `begin` must be
// where a cluster starts, for the clusters after it to be those of the whole
// text: the break rules look back no further than the last break.
void find_stops(std::string_view utf8, std::uint32_t begin, std::uint32_t end, Utf16Part& part,
                std::vector<std::uint32_t>& stops)
{
    read_part(utf8, begin, end, part);
    stops.clear();
    if (BreakIterator graphemes = open_iterator(UBRK_CHARACTER, part.units)) {
        UnitToByte byte_of_unit(part);
        stops.reserve(part.characters.size());
        stops.push_back(begin);
        for (int32_t at = ubrk_next(graphemes.get()); at != UBRK_DONE; at = ubrk_next(graphemes.get())) {
            if (!inside_conjunct(part.units, at)) {
                stops.push_back(byte_of_unit(at));
            }
        }
        if (stops.back() != end) {
            stops.push_back(end);
        }
    } else { // no break rules: every character its own cluster
        stops = part.characters;
    }
}

std::vector<std::uint32_t>& found_stops()
{
    thread_local std::vector<std::uint32_t> kept;
    return kept;
}

// The first strong character at or after `from`, for a text whose earlier
// characters have none.
void find_direction(std::string_view utf8, std::uint32_t from, TextBoundaries& bounds)
{
    const auto size = static_cast<std::uint32_t>(utf8.size());
    bounds.first_strong = size;
    bounds.right_to_left = false;
    DecodedText& piece = scratch().piece;
    for (std::uint32_t at = from; at < size; at += piece.offsets.back()) {
        decode_utf8(utf8.substr(at), 4096, piece);
        for (std::size_t i = 0; i < piece.characters.size(); ++i) {
            if (const auto right_to_left = strong_right_to_left(piece.characters[i])) {
                bounds.first_strong = at + piece.offsets[i];
                bounds.right_to_left = *right_to_left;
                return;
            }
        }
    }
}

} // namespace

TextBoundaries find_boundaries(std::string_view utf8)
{
    TextBoundaries out;
    Utf16Part& part = scratch();
    const auto size = static_cast<std::uint32_t>(utf8.size());
    find_stops(utf8, 0, size, part, out.stops);
    out.characters = part.characters;
    out.first_strong = part.first_strong.value_or(size);
    out.right_to_left = part.first_strong && part.right_to_left;
    return out;
}

void update_boundaries(std::string_view utf8, TextBoundaries& bounds, std::uint32_t from, std::uint32_t removed,
                       std::uint32_t inserted)
{
    std::vector<std::uint32_t>& stops = bounds.stops;
    std::vector<std::uint32_t>& characters = bounds.characters;
    const auto size = static_cast<std::uint32_t>(utf8.size());
    const std::uint32_t shift = inserted - removed; // modulo 2^32, as the offsets after the change move
    const std::uint32_t change_end = from + inserted;

    // From two caret places before the change: the clusters before it stay,
    // the break rules look back no further than the last break, and two
    // give room for any rule that looks a character ahead.
    const auto before = std::lower_bound(stops.begin(), stops.end(), from) - stops.begin();
    const std::uint32_t begin = stops[static_cast<std::size_t>(std::max<std::ptrdiff_t>(before - 2, 0))];

    // Up to the first caret place well after the change that was one before
    // it too: the rules find the same clusters after it. "Well after" leaves
    // room for a conjunct's look back over two characters and for a cut
    // sequence the change completed, and keeps clear of the scanned part's
    // own end.
    constexpr std::uint32_t settled = 12;
    Utf16Part& part = scratch();
    std::vector<std::uint32_t>& found = found_stops();
    std::uint32_t same_new = size; // the text's end, unless the two agree before it
    for (std::uint64_t reach = 256; same_new == size; reach *= 4) {
        const auto end = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, change_end + reach));
        find_stops(utf8, begin, end, part, found);
        if (end == size) {
            break;
        }
        for (const std::uint32_t at : found) {
            if (at + settled > end) {
                break;
            }
            if (at >= change_end + settled && std::binary_search(stops.begin(), stops.end(), at - shift)) {
                same_new = at;
                break;
            }
        }
    }
    const std::uint32_t same_old = same_new - shift;

    if (begin == 0 && same_new == size) { // all of it read anew (a paste into an empty field)
        stops.swap(found);
        characters.swap(part.characters);
    } else {
        // What was found takes the place of the old values from `begin` up
        // to there; those after it move with the change.
        const auto replace = [&](std::vector<std::uint32_t>& values, const std::vector<std::uint32_t>& news) {
            const auto first = std::lower_bound(values.begin(), values.end(), begin) - values.begin();
            const auto last = std::lower_bound(values.begin(), values.end(), same_old) - values.begin();
            const auto news_end = std::lower_bound(news.begin(), news.end(), same_new);
            const auto count = news_end - news.begin();
            const auto overwritten = std::min(count, last - first);
            std::copy(news.begin(), news.begin() + overwritten, values.begin() + first);
            if (count > last - first) {
                values.insert(values.begin() + last, news.begin() + overwritten, news_end);
            } else {
                values.erase(values.begin() + first + count, values.begin() + last);
            }
            for (auto after = values.begin() + first + count; after != values.end(); ++after) {
                *after += shift;
            }
        };
        replace(stops, found);
        replace(characters, part.characters);
    }

    // The direction: from the first strong character, wherever it now is.
    if (bounds.first_strong < begin) {
        // before the change: it stays
    } else if (part.first_strong && *part.first_strong < same_new) {
        bounds.first_strong = *part.first_strong;
        bounds.right_to_left = part.right_to_left;
    } else if (bounds.first_strong >= same_old) {
        bounds.first_strong += shift;
    } else { // it was in the changed part and is gone
        find_direction(utf8, same_new, bounds);
    }
    bounds.words.clear();
    bounds.words_found = false;
}

void find_words(std::string_view utf8, TextBoundaries& out)
{
    if (out.words_found) {
        return;
    }
    out.words_found = true;
    Utf16Part& part = scratch();
    read_part(utf8, 0, static_cast<std::uint32_t>(utf8.size()), part);
    if (BreakIterator words = open_iterator(UBRK_WORD, part.units)) {
        UnitToByte byte_of_unit(part);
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

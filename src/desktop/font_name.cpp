/*
 * Turns one font string into a FontName, or into nothing. read_font_name trims the text and looks
 * at what follows the first comma: a number closed by a second comma sends it to the Qt reader,
 * which goes by field position. Other text goes to the Pango reader, which takes words off the
 * end, first the size and then the styles, and keeps the rest as the family. Both leave the
 * defaults of FontName standing wherever a part is missing or out of range.
 */
#include "desktop/font_name.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Sizes a person could mean; anything else is a typo or hostile.
constexpr double smallest = 4;
constexpr double largest = 200;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Accepts the text only when the whole of it is a number: "10pt" stops short of the end and fails.
// from_chars ignores the locale but does not skip leading blanks, so callers trim first. It can
// also read "inf" and "nan", which isfinite turns away.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool sensible(double size)
{
    return size >= smallest && size <= largest;
}

// Pango's style words, in lower case, and what they set.
struct StyleWord {
    std::string_view word;
    int weight; // 0: leaves the weight
    bool italic;
};
constexpr StyleWord style_words[] = {
    {"normal", 0, false},         {"roman", 0, false},       {"regular", 400, false},    {"book", 380, false},
    {"italic", 0, true},          {"oblique", 0, true},      {"thin", 100, false},       {"ultra-light", 200, false},
    {"extra-light", 200, false},  {"light", 300, false},     {"semi-light", 350, false}, {"medium", 500, false},
    {"semi-bold", 600, false},    {"demi-bold", 600, false}, {"bold", 700, false},       {"ultra-bold", 800, false},
    {"extra-bold", 800, false},   {"heavy", 900, false},     {"black", 900, false},      {"condensed", 0, false},
    {"semi-condensed", 0, false}, {"expanded", 0, false},    {"small-caps", 0, false},
};

// Folds ASCII letters alone, whatever the locale. The result points into the constant table, so it
// stays valid, and null means the word belongs to the family.
const StyleWord* style_word(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const StyleWord& known : style_words) {
        if (known.word == lower) {
            return &known;
        }
    }
    return nullptr;
}

// Needs at least two fields, as fields[1] is read without a check; read_font_name has found two
// commas before it calls this.
std::optional<FontName> read_qt_form(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    FontName font;
    font.family = std::string(trimmed(fields[0]));
    if (font.family.empty()) {
        return std::nullopt;
    }
    // In "Noto Sans,-1,13" the point size is not sensible, so the third field gives 13 pixels.
    // With neither usable, 10 points stay.
    if (const auto points = number(trimmed(fields[1])); points && sensible(*points)) {
        font.size = *points;
    } else if (const auto pixels = fields.size() > 2 ? number(trimmed(fields[2])) : std::nullopt;
               pixels && sensible(*pixels)) {
        font.size = *pixels;
        font.size_in_pixels = true;
    }
    // Qt 5 weighs from 0 to 99 (50 regular, 75 bold), Qt 6 as CSS does.
    if (const auto weight = fields.size() > 4 ? number(trimmed(fields[4])) : std::nullopt; weight && *weight > 0) {
        // On the scale below 100, 75 becomes 700, 57 becomes 600, 50 becomes 400 and 25 becomes
        // 300. From 100 up the number is kept, capped at 1000; zero or less leaves 400.
        font.weight = *weight < 100 ? (*weight >= 63   ? 700
                                       : *weight >= 57 ? 600
                                       : *weight >= 50 ? 400
                                                       : 300)
                                    : static_cast<int>(std::min(*weight, 1000.0));
    }
    if (const auto italic = fields.size() > 5 ? number(trimmed(fields[5])) : std::nullopt; italic) {
        font.italic = *italic != 0;
    }
    return font;
}

std::optional<FontName> read_pango_form(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        const auto space = text.find_first_of(" \t", start);
        const auto end = space == std::string_view::npos ? text.size() : space;
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        // Without a further blank, end is the text's size, so this step also ends the loop.
        start = end + 1;
    }
    FontName font;
    if (!words.empty()) {
        std::string_view last = words.back();
        const bool pixels = last.size() > 2 && last.substr(last.size() - 2) == "px";
        if (const auto size = number(pixels ? last.substr(0, last.size() - 2) : last)) {
            // The number goes even when its size is absurd: "Sans 900" gives the family "Sans" at
            // 10 points, not a family called "Sans 900".
            words.pop_back();
            if (sensible(*size)) {
                font.size = *size;
                font.size_in_pixels = pixels;
            }
        }
    }
    // Style words come after the family; a family named only with them
    // ("Light") is rare enough to read as a style of the default family.
    while (!words.empty()) {
        // Goes backwards until a word is no style: "DejaVu Serif Bold" loses "Bold", sets 700 and
        // stops at "Serif". Of several weights the leftmost stays, being read last.
        const StyleWord* style = style_word(words.back());
        if (!style) {
            break;
        }
        if (style->weight) {
            font.weight = style->weight;
        }
        font.italic |= style->italic;
        words.pop_back();
    }
    if (words.empty()) {
        return std::nullopt;
    }
    // The words are views into one text, so the family can be cut from the start of the first to
    // the end of the last, with the spacing between them kept.
    const auto* first = words.front().data();
    std::string_view family(first, static_cast<std::size_t>(words.back().data() + words.back().size() - first));
    // Of a family list ("Cantarell, Noto Sans"), the first; fontconfig
    // finds the rest for the characters it lacks.
    family = trimmed(family.substr(0, family.find(',')));
    if (family.empty()) {
        return std::nullopt;
    }
    font.family = std::string(family);
    return font;
}

} // namespace

std::optional<FontName> read_font_name(std::string_view text)
{
    text = trimmed(text);
    // Qt's form has its size in the second field, right after a comma.
    const auto comma = text.find(',');
    if (comma != std::string_view::npos) {
        const auto rest = text.substr(comma + 1);
        const auto next = rest.find(',');
        // The number is what tells the forms apart: "Cantarell, Noto Sans, Bold 11" has two commas
        // as well, but "Noto Sans" is no number, so it is read as a family list.
        if (next != std::string_view::npos && number(trimmed(rest.substr(0, next)))) {
            return read_qt_form(text);
        }
    }
    return read_pango_form(text);
}

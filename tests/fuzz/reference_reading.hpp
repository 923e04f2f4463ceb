#pragma once

// A second, deliberately plain statement of how a date text reads, written
// apart from src/task/read_number.cpp so the fuzzer can compare the two:
// decode the whole text to code points first (any ill-formed UTF-8 rejects
// it), trim White_Space code points at both ends, then check the digits as
// a string against the largest value's digits; no arithmetic can overflow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// Well-formed UTF-8 as the Unicode standard tabulates it (Table 3-7): the
// lead byte fixes the length and the allowed range of the second byte.
inline std::optional<std::vector<char32_t>> decode_all(std::string_view text)
{
    struct Form {
        unsigned char lead_min, lead_max, second_min, second_max;
        int length;
    };
    static constexpr Form forms[] = {
        {0x00, 0x7F, 0x00, 0x00, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const Form* form = nullptr;
        for (const Form& f : forms) {
            if (lead >= f.lead_min && lead <= f.lead_max) {
                form = &f;
            }
        }
        if (form == nullptr || i + form->length > text.size()) {
            return std::nullopt;
        }
        if (form->length == 1) {
            points.push_back(lead);
            ++i;
            continue;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < form->second_min || second > form->second_max) {
            return std::nullopt;
        }
        // The lead keeps 7 - length payload bits; each later byte six.
        char32_t point = lead & (0x7F >> form->length);
        for (int k = 1; k < form->length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (byte < 0x80 || byte > 0xBF) {
                return std::nullopt;
            }
            point = point * 64 + (byte - 0x80);
        }
        points.push_back(point);
        i += form->length;
    }
    return points;
}

// The White_Space property, listed as in Unicode's PropList.txt.
inline bool is_white_space(char32_t c)
{
    static constexpr char32_t listed[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
                                          0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                          0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t w : listed) {
        if (c == w) {
            return true;
        }
    }
    return false;
}

// The reading rule for a field whose largest value is `max`.
inline std::optional<std::uint64_t> read(std::string_view text, std::uint64_t max)
{
    const auto points = decode_all(text);
    if (!points) {
        return std::nullopt;
    }
    std::size_t begin = 0;
    std::size_t end = points->size();
    while (begin < end && is_white_space((*points)[begin])) {
        ++begin;
    }
    while (end > begin && is_white_space((*points)[end - 1])) {
        --end;
    }
    if (begin < end && (*points)[begin] == U'+') {
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    std::string digits;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = (*points)[i];
        if (c < U'0' || c > U'9') {
            return std::nullopt;
        }
        digits += static_cast<char>(c);
    }
    // Leading zeros do not count: compare what is left with max's digits,
    // first by length, then (same length) character by character.
    const std::size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    const std::string limit = std::to_string(max);
    if (significant.size() > limit.size() || (significant.size() == limit.size() && significant > limit)) {
        return std::nullopt;
    }
    return std::stoull(significant);
}

} // namespace reference

#include "utf8/utf8_step.hpp"

namespace {

// The range the second byte of a sequence must fall in, which is what rules
// out overlong forms, surrogates and values past U+10FFFF.
struct Lead {
    int length = 0; // 0: not a lead byte
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xbf;
};

Lead lead_of(unsigned char byte)
{
    if (byte >= 0xc2 && byte <= 0xdf) {
        return {2};
    }
    if (byte == 0xe0) {
        return {3, 0xa0, 0xbf};
    }
    if (byte == 0xed) {
        return {3, 0x80, 0x9f}; // not the surrogates D800..DFFF
    }
    if (byte >= 0xe1 && byte <= 0xef) {
        return {3};
    }
    if (byte == 0xf0) {
        return {4, 0x90, 0xbf};
    }
    if (byte >= 0xf1 && byte <= 0xf3) {
        return {4};
    }
    if (byte == 0xf4) {
        return {4, 0x80, 0x8f};
    }
    return {};
}

} // namespace

Utf8Step utf8_step(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        return {first, at + 1};
    }
    const Lead lead = lead_of(first);
    if (lead.length == 0) {
        return {replacement_character, at + 1};
    }
    char32_t value = first & (0xff >> (lead.length + 1));
    std::size_t next = at + 1;
    for (int i = 1; i < lead.length; ++i, ++next) {
        const unsigned char min = i == 1 ? lead.second_min : 0x80;
        const unsigned char max = i == 1 ? lead.second_max : 0xbf;
        if (next == text.size() || byte(next) < min || byte(next) > max) {
            return {replacement_character, next}; // the bytes so far are one invalid part
        }
        value = value << 6 | (byte(next) & 0x3f);
    }
    return {value, next};
}

// The character holding a byte starts at most three bytes before it, at the
// last byte that does not continue one.
std::size_t utf8_step_back(std::string_view text, std::size_t at)
{
    const std::size_t reach = at < 4 ? at : 4;
    for (std::size_t back = 1; back <= reach; ++back) {
        if (!continues_character(text[at - back])) {
            return utf8_step(text, at - back).next == at ? at - back : at - 1;
        }
    }
    return at - 1; // a stray continuation byte
}

std::size_t utf8_boundary_from(std::string_view text, std::size_t at)
{
    const std::size_t reach = at < 3 ? at : 3;
    for (std::size_t back = 1; back <= reach; ++back) {
        if (!continues_character(text[at - back])) {
            const std::size_t next = utf8_step(text, at - back).next;
            return next > at ? next : at;
        }
    }
    return at;
}

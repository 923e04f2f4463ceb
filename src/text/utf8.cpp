#include "text/utf8.hpp"

namespace {

constexpr char32_t replacement = 0xFFFD;

// The range the second byte of a sequence must fall in, which is what rules
// out overlong forms, surrogates and values past U+10FFFF.
struct Lead {
    int length = 0; // 0: not a lead byte
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
};

Lead lead_of(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2};
    }
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {3, 0x80, 0x9F}; // not the surrogates D800..DFFF
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3};
    }
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4};
    }
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {};
}

} // namespace

void DecodedText::clear()
{
    characters.clear();
    offsets.clear();
    cut = false;
}

void decode_utf8(std::string_view text, std::size_t limit, DecodedText& out)
{
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        if (out.characters.size() == limit) {
            out.cut = true;
            break;
        }
        out.offsets.push_back(static_cast<std::uint32_t>(at));
        const unsigned char first = bytes[at];
        if (first < 0x80) {
            out.characters.push_back(first);
            ++at;
            continue;
        }
        const Lead lead = lead_of(first);
        if (lead.length == 0) {
            out.characters.push_back(replacement);
            ++at;
            continue;
        }
        char32_t value = first & (0xFF >> (lead.length + 1));
        std::size_t next = at + 1;
        bool whole = true;
        for (int i = 1; i < lead.length; ++i, ++next) {
            const unsigned char min = i == 1 ? lead.second_min : 0x80;
            const unsigned char max = i == 1 ? lead.second_max : 0xBF;
            if (next == size || bytes[next] < min || bytes[next] > max) {
                whole = false; // the bytes so far are one invalid part; go on at this one
                break;
            }
            value = value << 6 | (bytes[next] & 0x3F);
        }
        out.characters.push_back(whole ? value : replacement);
        at = next;
    }
    out.offsets.push_back(static_cast<std::uint32_t>(at));
}

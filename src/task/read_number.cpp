#include "task/read_number.hpp"

namespace {

// The characters with the Unicode White_Space property.
bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence (no overlongs, no surrogates) of
// exactly `length` bytes; nullopt when the bytes are not one.
std::optional<char32_t> decode(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = bytes.size();
    char32_t c = 0;
    if (length == 1 && lead < 0x80) {
        return lead;
    }
    if (length == 2 && (lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
    } else if (length == 3 && (lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
    } else if (length == 4 && (lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!is_continuation(byte)) {
            return std::nullopt;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return c;
}

// Length of the white-space character at the front of `text`, or 0.
std::size_t leading_space(std::string_view text)
{
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        if (auto c = decode(text.substr(0, length))) {
            return is_white_space(*c) ? length : 0;
        }
    }
    return 0;
}

// Length of the white-space character at the back of `text`, or 0.
std::size_t trailing_space(std::string_view text)
{
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        if (auto c = decode(text.substr(text.size() - length))) {
            return is_white_space(*c) ? length : 0;
        }
    }
    return 0;
}

} // namespace

std::optional<std::uint64_t> read_number(std::string_view text, std::uint64_t max)
{
    while (std::size_t n = leading_space(text)) {
        text.remove_prefix(n);
    }
    while (std::size_t n = trailing_space(text)) {
        text.remove_suffix(n);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        // Checked before each step, so the value can never wrap around
        // however many digits follow; leading zeros keep it at 0.
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        if (value > max / 10) {
            return std::nullopt;
        }
        value *= 10;
        if (digit > max - value) {
            return std::nullopt;
        }
        value += digit;
    }
    return value;
}

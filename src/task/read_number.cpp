#include "task/read_number.hpp"

#include "utf8/utf8_step.hpp"

namespace {

// The characters with the Unicode White_Space property.
bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length of the white-space character at the front of `text`, or 0.
std::size_t leading_space(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const Utf8Step step = utf8_step(text, 0);
    return is_white_space(step.character) ? step.next : 0;
}

// Length of the white-space character at the back of `text`, or 0.
std::size_t trailing_space(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const std::size_t start = utf8_step_back(text, text.size());
    return is_white_space(utf8_step(text, start).character) ? text.size() - start : 0;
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

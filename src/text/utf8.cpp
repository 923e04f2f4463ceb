/*
 * Splits UTF-8 text into code points and their byte offsets, one utf8_step at a time, until the
 * text or the limit runs out.
 */
#include "text/utf8.hpp"

#include "utf8/utf8_step.hpp"

void DecodedText::clear()
{
    characters.clear();
    offsets.clear();
    cut = false;
}

void decode_utf8(std::string_view text, std::size_t limit, DecodedText& out)
{
    out.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        if (out.characters.size() == limit) {
            out.cut = true;
            break;
        }
        const Utf8Step step = utf8_step(text, at);
        out.offsets.push_back(static_cast<std::uint32_t>(at));
        out.characters.push_back(step.character);
        at = step.next;
    }
    // Character i spans offsets[i] to offsets[i + 1]; empty text gives the single offset 0.
    out.offsets.push_back(static_cast<std::uint32_t>(at));
}

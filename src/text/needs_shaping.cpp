#include "text/needs_shaping.hpp"

#include <hb.h>

#include <algorithm>
#include <cstdint>

#include "text/utf8.hpp"

namespace {

// Scripts whose letters stand one after another, each its own glyph, as a
// plain text field draws them.
bool set_letter_by_letter(hb_script_t script)
{
    switch (script) {
    case HB_SCRIPT_COMMON:
    case HB_SCRIPT_UNKNOWN: // unassigned and private characters: one box or glyph each
    case HB_SCRIPT_LATIN:
    case HB_SCRIPT_GREEK:
    case HB_SCRIPT_CYRILLIC:
    case HB_SCRIPT_ARMENIAN:
    case HB_SCRIPT_GEORGIAN:
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO:
        return true;
    default:
        return false;
    }
}

} // namespace

bool needs_shaping(const ShapedLine& line, std::string_view utf8)
{
    const bool complex = std::any_of(line.runs.begin(), line.runs.end(), [](const ShapedRun& run) {
        return run.level % 2 == 1 || !set_letter_by_letter(static_cast<hb_script_t>(run.script));
    });
    if (complex) {
        return true;
    }
    // Only what was shaped: a line too long to hold is shaped in part.
    std::uint32_t shaped_bytes = 0;
    for (const ShapedRun& run : line.runs) {
        shaped_bytes = std::max(shaped_bytes, run.end);
    }
    DecodedText decoded;
    decode_utf8(utf8.substr(0, shaped_bytes), line.glyphs.size() + 1, decoded);
    return decoded.characters.size() != line.glyphs.size();
}

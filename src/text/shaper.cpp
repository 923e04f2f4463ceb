#include "text/shaper.hpp"

#include <fribidi.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <numeric>

#include "text/emoji.hpp"

namespace {

constexpr char32_t zero_width_space = 0x200B;

bool ignorable(char32_t c)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Parts of an emoji sequence that are not emoji of their own.
bool emoji_component(char32_t c)
{
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF);
}

// Marks, spaces, digits and punctuation stay in the face of what they
// follow when it has them, so a run is not broken for them.
bool follows_neighbour(char32_t c)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    switch (hb_unicode_general_category(unicode, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        break;
    }
    const hb_script_t script = hb_unicode_script(unicode, c);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
}

bool real_script(hb_script_t script)
{
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

} // namespace

Shaper::Shaper(FontSet& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

Shaper::~Shaper()
{
    hb_buffer_destroy(buffer_);
}

ShapedLine Shaper::shape(std::string_view utf8, float pixel_size)
{
    ShapedLine line;
    line.pixel_size = pixel_size;
    const auto primary = fonts_.primary();
    if (!primary || !(pixel_size > 0)) {
        return line;
    }
    hb_font_extents_t extents{};
    hb_font_get_h_extents(fonts_.shaping_font(*primary, pixel_size), &extents);
    line.ascent = static_cast<float>(extents.ascender) / 64;
    line.descent = static_cast<float>(-extents.descender) / 64;

    decode_utf8(utf8, max_characters, text_);
    line.cut = text_.cut;
    // Control characters (a pasted tab or line break) take no room on a
    // one-line title; drawn, they would be boxes.
    std::replace_if(text_.characters.begin(), text_.characters.end(), control, zero_width_space);
    const std::size_t count = text_.characters.size();
    if (count == 0) {
        return line;
    }
    emoji_.resize(count);
    mark_emoji(text_.characters, emoji_);
    choose_faces();
    find_scripts();
    find_levels();
    line.right_to_left = paragraph_level_ % 2 == 1;

    // Runs in logical order, each shaped on its own.
    std::vector<ShapedRun> logical;
    std::vector<ShapedGlyph> glyphs;
    line.glyphs.swap(glyphs);
    for (std::size_t from = 0; from < count;) {
        std::size_t to = from + 1;
        while (to < count && levels_[to] == levels_[from] && faces_[to] == faces_[from] &&
               scripts_[to] == scripts_[from]) {
            ++to;
        }
        ShapedRun run;
        run.begin = text_.offsets[from];
        run.end = text_.offsets[to];
        run.face = faces_[from];
        run.level = static_cast<std::uint8_t>(levels_[from]);
        run.script = scripts_[from];
        shape_run(run, from, to, pixel_size, line);
        logical.push_back(run);
        from = to;
    }
    line.glyphs.swap(glyphs); // `glyphs` now holds them in logical run order

    // Rule L2 of the bidi algorithm on whole runs: from the highest level
    // down to the lowest odd one, reverse every stretch at that level or above.
    std::vector<std::size_t> order(logical.size());
    std::iota(order.begin(), order.end(), 0);
    std::uint8_t highest = 0;
    std::uint8_t lowest = UINT8_MAX;
    for (const ShapedRun& run : logical) {
        highest = std::max(highest, run.level);
        lowest = std::min(lowest, run.level);
    }
    const int lowest_odd = lowest % 2 == 1 ? lowest : lowest + 1;
    for (int level = highest; level >= lowest_odd; --level) {
        for (std::size_t start = 0; start < order.size();) {
            if (logical[order[start]].level < level) {
                ++start;
                continue;
            }
            std::size_t end = start;
            while (end < order.size() && logical[order[end]].level >= level) {
                ++end;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(start),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            start = end;
        }
    }

    float pen = 0;
    line.glyphs.reserve(glyphs.size());
    line.runs.reserve(logical.size());
    for (const std::size_t index : order) {
        ShapedRun run = logical[index];
        const auto first = glyphs.begin() + run.first_glyph;
        run.first_glyph = static_cast<std::uint32_t>(line.glyphs.size());
        run.x = pen;
        for (auto glyph = first; glyph != first + run.glyph_count; ++glyph) {
            ShapedGlyph placed = *glyph;
            placed.x += pen;
            line.glyphs.push_back(placed);
        }
        pen += run.width;
        line.runs.push_back(run);
    }
    line.advance = pen;
    return line;
}

void Shaper::shape_run(ShapedRun& run, std::size_t from, std::size_t to, float pixel_size, ShapedLine& line)
{
    hb_buffer_clear_contents(buffer_);
    const std::size_t count = text_.characters.size();
    // The whole text goes in as context, so letters join across a run's ends
    // (an Arabic word cut by a change of font); clusters are character indices.
    hb_buffer_add_codepoints(buffer_, reinterpret_cast<const hb_codepoint_t*>(text_.characters.data()),
                             static_cast<int>(count), static_cast<unsigned>(from), static_cast<int>(to - from));
    hb_buffer_set_direction(buffer_, run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, static_cast<hb_script_t>(run.script));
    hb_buffer_set_language(buffer_, hb_language_get_default());
    unsigned flags = HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES;
    if (from == 0) {
        flags |= HB_BUFFER_FLAG_BOT;
        if (ignorable(text_.characters[0])) {
            // A variation selector first is a mark with nothing to attach
            // to; it still draws nothing, not the dotted circle.
            flags |= HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE;
        }
    }
    if (to == count && !text_.cut) {
        flags |= HB_BUFFER_FLAG_EOT;
    }
    hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(fonts_.shaping_font(run.face, pixel_size), buffer_, nullptr, 0);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &length);
    run.first_glyph = static_cast<std::uint32_t>(line.glyphs.size());
    run.glyph_count = length;
    float pen = 0;
    for (unsigned i = 0; i < length; ++i) {
        ShapedGlyph glyph;
        glyph.glyph = infos[i].codepoint;
        glyph.cluster = text_.offsets[infos[i].cluster];
        glyph.x = pen + static_cast<float>(positions[i].x_offset) / 64;
        glyph.y = static_cast<float>(positions[i].y_offset) / 64;
        glyph.advance = static_cast<float>(positions[i].x_advance) / 64;
        glyph.face = run.face;
        pen += glyph.advance;
        line.glyphs.push_back(glyph);
    }
    run.width = pen;
}

void Shaper::choose_faces()
{
    const auto& text = text_.characters;
    const FaceId primary = *fonts_.primary();
    faces_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool after_emoji = i > 0 && emoji_[i - 1];
        if (emoji_[i]) {
            // A sequence's joiners, selectors, skin tones and tags stay with
            // the emoji they belong to, so its ligature can form.
            const bool inside = after_emoji && emoji_component(c);
            const auto face = inside ? std::optional<FaceId>(faces_[i - 1]) : fonts_.face_for(c, true);
            faces_[i] = face.value_or(primary);
            continue;
        }
        const bool text_before = i > 0 && !after_emoji;
        if (ignorable(c)) {
            // Drawn as nothing by any face: never the reason for a new run.
            faces_[i] = text_before ? faces_[i - 1] : primary;
            continue;
        }
        if (text_before && follows_neighbour(c) && fonts_.has(faces_[i - 1], c)) {
            faces_[i] = faces_[i - 1];
            continue;
        }
        faces_[i] = fonts_.face_for(c, false).value_or(primary); // no font has it: the primary face's box
    }
}

// Characters common to all scripts (spaces, digits, punctuation, marks)
// take the script of the text around them, so they join its run.
void Shaper::find_scripts()
{
    const auto& text = text_.characters;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    scripts_.resize(text.size());
    hb_script_t last = HB_SCRIPT_COMMON;
    std::size_t unresolved = 0; // leading characters that wait for the first real script
    for (std::size_t i = 0; i < text.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, text[i]);
        if (real_script(script)) {
            if (last == HB_SCRIPT_COMMON) {
                std::fill(scripts_.begin() + static_cast<std::ptrdiff_t>(unresolved),
                          scripts_.begin() + static_cast<std::ptrdiff_t>(i), script);
            }
            last = script;
        } else if (last == HB_SCRIPT_COMMON) {
            continue; // scripts_[i] is set when the first real script shows
        }
        scripts_[i] = last;
        unresolved = i + 1;
    }
    std::fill(scripts_.begin() + static_cast<std::ptrdiff_t>(unresolved), scripts_.end(), last);
}

void Shaper::find_levels()
{
    const auto* text = reinterpret_cast<const FriBidiChar*>(text_.characters.data());
    const auto count = static_cast<FriBidiStrIndex>(text_.characters.size());
    bidi_types_.resize(text_.characters.size());
    brackets_.resize(text_.characters.size());
    levels_.resize(text_.characters.size());
    fribidi_get_bidi_types(text, count, bidi_types_.data());
    fribidi_get_bracket_types(text, count, bidi_types_.data(), brackets_.data());
    FriBidiParType direction = FRIBIDI_PAR_ON; // from the first strong character, else left to right
    if (fribidi_get_par_embedding_levels_ex(bidi_types_.data(), brackets_.data(), count, &direction, levels_.data()) ==
        0) {
        std::fill(levels_.begin(), levels_.end(), 0);
        direction = FRIBIDI_PAR_LTR;
    }
    paragraph_level_ = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    // The part of rule L1 that FriBidi leaves to line breaking: spaces and
    // isolate marks at the line's end take the paragraph's level.
    for (std::size_t i = text_.characters.size(); i-- > 0;) {
        const FriBidiCharType type = bidi_types_[i];
        if (!FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(type) && !FRIBIDI_IS_ISOLATE(type)) {
            break;
        }
        levels_[i] = static_cast<std::int8_t>(paragraph_level_);
    }
}

#include "frame/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "text/font_file.hpp"

namespace {

// The built-in font is drawn for its own size, 13 pixels: it is that at the
// desktop's default text size (10 points at 96 dpi), and in step with it.
constexpr float builtin_line_height = 13.0f;
constexpr float builtin_em = 10.0f * 96 / 72;

// Latin of the European languages, Greek, Cyrillic, punctuation, the euro
// and the replacement character: what most titles need. Every glyph here is
// drawn again on each rebuild, so the rest comes as it is typed.
const ImWchar first_ranges[] = {0x0020, 0x017F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000,
                                0x206F, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};
// A face's em as a share of its line height. The toolkit's FreeType builder
// sizes a face by its line (ascender to descender), so faces merged at one
// size would show different letter sizes; sizing each by this share gives
// them all one em.
std::optional<float> read_em_per_line(std::span<const unsigned char> bytes, int index)
{
    FT_Library library = nullptr;
    if (bytes.empty() || FT_Init_FreeType(&library) != 0) {
        return std::nullopt;
    }
    std::optional<float> share;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face) == 0) {
        if (FT_IS_SCALABLE(face) && face->ascender - face->descender > 0) {
            share = static_cast<float>(face->units_per_EM) / static_cast<float>(face->ascender - face->descender);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return share;
}

ImFont* add_face(ImFontAtlas& atlas, const FontFace& face, std::span<const unsigned char> bytes, float size,
                 const std::vector<ImWchar>& ranges, bool merge)
{
    ImFontConfig config;
    // The atlas copies font data it does not own, a whole 20 MB collection
    // for one CJK glyph; so it takes the mapping as its own, and is told
    // right after that it is not, so that it never frees it.
    config.FontDataOwnedByAtlas = true;
    config.FontNo = face.index;
    config.MergeMode = merge;
    const auto slash = face.file.find_last_of('/');
    std::snprintf(config.Name, sizeof config.Name, "%s, %.0fpx", face.file.c_str() + slash + 1, size);
    ImFont* font = atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                              size, &config, ranges.data());
    atlas.ConfigData.back().FontDataOwnedByAtlas = false;
    return font;
}

ImFont* add_builtin_font(ImFontAtlas& atlas, float em)
{
    ImFontConfig config;
    config.SizePixels = std::round(builtin_line_height * em / builtin_em);
    return atlas.AddFontDefault(&config);
}

std::vector<ImWchar> glyph_ranges(const ImWchar* base, const std::vector<char32_t>& extra)
{
    ImFontGlyphRangesBuilder builder;
    if (base) {
        builder.AddRanges(base);
    }
    for (const char32_t codepoint : extra) {
        builder.AddChar(static_cast<ImWchar>(codepoint));
    }
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    return {built.begin(), built.end()};
}

void paint(unsigned char* texture, int texture_width, const ImFontAtlasCustomRect& rect, const ColourGlyph& glyph)
{
    for (int y = 0; y < glyph.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(texture) + static_cast<std::size_t>(rect.Y + y) * texture_width;
        std::copy_n(glyph.pixels.data() + static_cast<std::size_t>(y) * glyph.width, glyph.width, row + rect.X);
    }
}

// Places a colour glyph on the baseline on whole pixels (a sampled bitmap
// blurs between them) and keeps the toolkit from tinting it with the text
// colour.
void place(ImFont& font, char32_t codepoint, const ColourGlyph& glyph)
{
    for (ImFontGlyph& entry : font.Glyphs) {
        if (entry.Codepoint == codepoint) {
            entry.Colored = 1;
            entry.X0 = std::round(glyph.left);
            entry.X1 = entry.X0 + static_cast<float>(glyph.width);
            entry.Y0 = std::round(font.Ascent) - std::round(glyph.top);
            entry.Y1 = entry.Y0 + static_cast<float>(glyph.height);
        }
    }
}

// The desktop's font rendering in the toolkit's terms: its hinting, or
// none, and anti-aliasing.
unsigned hinting_flags(const Look& look)
{
    if (!look.antialias) {
        return ImGuiFreeTypeBuilderFlags_Monochrome | ImGuiFreeTypeBuilderFlags_MonoHinting;
    }
    if (look.hint_style == "hintnone") {
        return ImGuiFreeTypeBuilderFlags_NoHinting;
    }
    if (look.hint_style == "hintslight") {
        return ImGuiFreeTypeBuilderFlags_LightHinting;
    }
    return 0; // the font's own hinting, medium or full
}

} // namespace

Fonts::Fonts(std::unique_ptr<FontLookup> lookup) : lookup_(std::move(lookup))
{
    note_text("\u2705"); // the task list's check-mark button
}
Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;
Fonts::~Fonts() = default;

void Fonts::use_interface_font(const FontName& name)
{
    const InterfaceFont font{name.family, name.weight, name.italic};
    if (font == interface_font_) {
        return;
    }
    interface_font_ = font;
    lookup_->use_interface_font(font);
    interface_.reset();
    // Where each character's glyph comes from depends on the face.
    for (auto& [codepoint, source] : noted_) {
        source.reset();
    }
    needs_rebuild_ = true;
}

void Fonts::build(ImFontAtlas& atlas, const Look& look)
{
    use_interface_font(look.font);
    needs_rebuild_ = false;
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = hinting_flags(look);

    if (!interface_) {
        interface_ = lookup_->interface_face();
    }
    const auto interface_bytes = *interface_ ? mapped_font_file((*interface_)->file) : std::span<const unsigned char>();
    const auto interface_share = *interface_ ? em_per_line(**interface_) : std::nullopt;
    builtin_font_ = !interface_share;
    // The toolkit sizes a face by its line; the desktop names an em.
    const float size = builtin_font_ ? 0 : std::round(look.font_pixels / *interface_share);
    const float em = builtin_font_ ? look.font_pixels : size * *interface_share;
    const Plan plan = plan_glyphs(em);

    std::deque<std::vector<ImWchar>> ranges; // the atlas reads them until Build
    ImFont* font = nullptr;
    if (builtin_font_) {
        font = add_builtin_font(atlas, em);
    } else {
        ranges.push_back(glyph_ranges(first_ranges, plan.interface));
        font = add_face(atlas, **interface_, interface_bytes, size, ranges.back(), false);
    }
    for (const auto& [number, characters] : plan.outline) {
        const FontFace& face = faces_[number];
        const auto bytes = mapped_font_file(face.file);
        ranges.push_back(glyph_ranges(nullptr, characters));
        add_face(atlas, face, bytes, std::round(em / *em_per_line(face)), ranges.back(), true);
    }
    std::vector<int> rects;
    for (const auto& [codepoint, glyph] : plan.colour) {
        rects.push_back(atlas.AddCustomRectFontGlyph(font, static_cast<ImWchar>(codepoint), glyph->width, glyph->height,
                                                     std::round(glyph->advance)));
    }

    if (!atlas.Build()) {
        // A font file that went bad since it was looked up: keep working.
        atlas.Clear();
        font = add_builtin_font(atlas, em);
        atlas.Build();
        rects.clear();
    }
    unsigned char* texture = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&texture, &width, &height);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        paint(texture, width, *atlas.GetCustomRectByIndex(rects[i]), *plan.colour[i].second);
        place(*font, plan.colour[i].first, *plan.colour[i].second);
    }
    in_atlas_.assign(in_atlas_.size(), false);
    for (const ImFontGlyph& glyph : font->Glyphs) {
        in_atlas_[glyph.Codepoint] = true;
    }
}

Fonts::Plan Fonts::plan_glyphs(float em)
{
    Plan plan;
    for (auto& [codepoint, source] : noted_) {
        if (!source) {
            source = find_source(codepoint, true);
        }
        if (source->kind == Source::colour) {
            if (const ColourGlyph* glyph = colour_glyph(codepoint, source->face, em)) {
                plan.colour.emplace_back(codepoint, glyph);
                continue;
            }
            source = find_source(codepoint, false); // not drawable in colour after all
        }
        if (source->kind == Source::interface) {
            plan.interface.push_back(codepoint);
        } else if (source->kind == Source::outline) {
            plan.outline[source->face].push_back(codepoint);
        }
    }
    return plan;
}

bool Fonts::note_text(std::string_view utf8)
{
    const char* end = utf8.data() + utf8.size();
    for (const char* next = utf8.data(); next < end;) {
        unsigned codepoint = 0;
        const int length = ImTextCharFromUtf8(&codepoint, next, end);
        if (length <= 0) {
            break;
        }
        next += length;
        note(codepoint);
    }
    return needs_rebuild_;
}

void Fonts::note(char32_t codepoint)
{
    if (codepoint > IM_UNICODE_CODEPOINT_MAX) {
        codepoint = IM_UNICODE_CODEPOINT_INVALID; // what the toolkit stores instead
    }
    if (codepoint < 0x20 || codepoint >= in_atlas_.size() || in_atlas_[codepoint] || noted_.contains(codepoint)) {
        return;
    }
    if (noted_.size() >= max_noted) {
        return; // the field shows it as the fallback mark; the list draws it all the same
    }
    noted_.emplace(codepoint, std::nullopt);
    needs_rebuild_ = true;
}

// The interface face when it has the character; else colour (when allowed),
// so an emoji shows as people know it; else the desktop's first choice.
Fonts::Source Fonts::find_source(char32_t codepoint, bool allow_colour)
{
    const auto faces = lookup_->faces_with(codepoint);
    if (!builtin_font_ && *interface_ && std::find(faces.begin(), faces.end(), **interface_) != faces.end()) {
        return {Source::interface};
    }
    if (allow_colour) {
        for (const FontFace& face : faces) {
            if (face.colour) {
                return {Source::colour, face_number(face)};
            }
        }
    }
    for (const FontFace& face : faces) {
        if (!face.colour && em_per_line(face)) {
            return {Source::outline, face_number(face)};
        }
    }
    return {Source::nowhere};
}

int Fonts::face_number(const FontFace& face)
{
    const auto found = std::find(faces_.begin(), faces_.end(), face);
    if (found != faces_.end()) {
        return static_cast<int>(found - faces_.begin());
    }
    faces_.push_back(face);
    return static_cast<int>(faces_.size()) - 1;
}

std::optional<float> Fonts::em_per_line(const FontFace& face)
{
    const auto key = std::make_pair(face.file, face.index);
    auto found = em_per_line_.find(key);
    if (found == em_per_line_.end()) {
        found = em_per_line_.emplace(key, read_em_per_line(mapped_font_file(face.file), face.index)).first;
    }
    return found->second;
}

const ColourGlyph* Fonts::colour_glyph(char32_t codepoint, int face, float em_pixels)
{
    if (em_pixels != colour_em_) {
        colour_glyphs_.clear();
        colour_em_ = em_pixels;
    }
    auto found = colour_glyphs_.find(codepoint);
    if (found == colour_glyphs_.end()) {
        auto glyph = draw_colour_glyph(mapped_font_file(faces_[face].file), faces_[face].index, codepoint, em_pixels);
        if (!glyph) {
            return nullptr;
        }
        found = colour_glyphs_.emplace(codepoint, std::move(*glyph)).first;
    }
    return &found->second;
}

void load_fonts(ImFontAtlas& atlas, float scale)
{
    Fonts().build(atlas, scale);
}

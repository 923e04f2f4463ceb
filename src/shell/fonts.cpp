/*
 * Fills an ImGui atlas with a sans-serif face found through fontconfig, or ImGui's built-in font,
 * then merges in a check mark. find_font_file turns a pattern into a file path, and build loads
 * the files at the scaled size.
 */
#include "shell/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <optional>
#include <string>

namespace {

constexpr float interface_font_size = 16.0f; // pixels at scale 1

// The file of the best installed face for `pattern_text`, optionally one
// that has `codepoint`.
std::optional<std::string> find_font_file(const char* pattern_text, unsigned codepoint = 0)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
    if (!pattern) {
        return std::nullopt;
    }
    if (codepoint) {
        FcCharSet* charset = FcCharSetCreate();
        FcCharSetAddChar(charset, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        // The pattern holds its own reference to the set, so this one can go.
        FcCharSetDestroy(charset);
    }
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::string> file;
    FcChar8* path = nullptr;
    FcCharSet* charset = nullptr;
    // FcFontMatch returns the closest font, which may lack the wanted character, so the match's
    // own charset is checked.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        (!codepoint || (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                        FcCharSetHasChar(charset, codepoint)))) {
        // The path belongs to match and must be copied before match is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

} // namespace

void Fonts::build(ImFontAtlas& atlas, float scale)
{
    needs_rebuild_ = false;
    atlas.Clear();
    const float size = interface_font_size * scale;
    const auto sans = find_font_file("sans-serif");
    ImFont* font = sans ? atlas.AddFontFromFileTTF(sans->c_str(), size) : nullptr;
    if (!font) {
        ImFontConfig config;
        // At scale 2 the built-in font is 26 pixels, where a found face would be 32.
        config.SizePixels = 13.0f * scale;
        atlas.AddFontDefault(&config);
    }

    // The check mark: from any outline font that has it.
    static const ImWchar check_mark[] = {0x2705, 0x2705, 0};
    // Merging adds glyphs to the font added just before, so this must follow the main font. ImGui
    // keeps the pointer to the range, hence the static array.
    if (const auto symbols = find_font_file("Symbola", 0x2705)) {
        ImFontConfig config;
        config.MergeMode = true;
        atlas.AddFontFromFileTTF(symbols->c_str(), size, &config, check_mark);
    }
}

bool Fonts::note_text(std::string_view)
{
    return needs_rebuild_;
}

bool Fonts::note_input(const ImGuiIO&)
{
    return needs_rebuild_;
}

void load_fonts(ImFontAtlas& atlas, float scale)
{
    // The result lives in the atlas, so a temporary Fonts is enough.
    Fonts().build(atlas, scale);
}

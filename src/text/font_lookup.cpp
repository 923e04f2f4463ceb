/*
 * Answers questions about installed fonts by asking fontconfig. The interface face comes from a
 * single best match, while questions about a character walk a sorted list of fonts, made on first
 * need and kept until the interface font changes. Both start from the same pattern, so they follow
 * the same family, weight and slant. Results are copied into FontFace values and stay valid after
 * fontconfig's own objects are destroyed.
 */
#include "text/font_lookup.hpp"

#include <fontconfig/fontconfig.h>

#include <string>

namespace {

// The caller owns the pattern and must destroy it.
FcPattern* interface_pattern(const InterfaceFont& font)
{
    FcPattern* pattern = FcPatternCreate();
    const std::string family = font.family.empty() ? "sans-serif" : font.family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has a weight scale of its own: 400 becomes 80 and 700 becomes 200.
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(font.weight));
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The user's configuration goes first; the defaults then fill in only what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

std::optional<FontFace> face_of(const FcPattern* font)
{
    // The string belongs to the pattern, so it is copied into the FontFace before the caller
    // destroys that pattern.
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    // A pattern that names no index or colour keeps the values set here: face 0, not colour.
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcBool colour = FcFalse;
    FcPatternGetBool(font, FC_COLOR, 0, &colour);
    return FontFace{reinterpret_cast<const char*>(file), index, colour == FcTrue};
}

class FontconfigLookup : public FontLookup {
  public:
    ~FontconfigLookup() override
    {
        if (sorted_) {
            FcFontSetDestroy(sorted_);
        }
    }

    std::optional<FontFace> interface_face() override
    {
        FcPattern* pattern = interface_pattern(font_);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) {
            return std::nullopt;
        }
        auto face = face_of(match);
        FcPatternDestroy(match);
        return face;
    }

    void use_interface_font(const InterfaceFont& font) override
    {
        // Naming the same font again keeps the sorted list, which is costly to make.
        if (font == font_) {
            return;
        }
        font_ = font;
        if (sorted_) {
            FcFontSetDestroy(sorted_);
            sorted_ = nullptr;
        }
    }

    std::vector<FontFace> faces_with(char32_t codepoint) override
    {
        std::vector<FontFace> faces;
        for (int i = 0; i < all_fonts().nfont; ++i) {
            if (has(all_fonts().fonts[i], codepoint)) {
                if (auto face = face_of(all_fonts().fonts[i])) {
                    faces.push_back(*face);
                }
            }
        }
        return faces;
    }

    std::optional<FontFace> first_face_with(char32_t codepoint, bool colour) override
    {
        for (int i = 0; i < all_fonts().nfont; ++i) {
            const FcPattern* font = all_fonts().fonts[i];
            FcBool is_colour = FcFalse;
            FcPatternGetBool(font, FC_COLOR, 0, &is_colour);
            if ((is_colour == FcTrue) == colour && has(font, codepoint)) {
                return face_of(font);
            }
        }
        return std::nullopt;
    }

  private:
    static bool has(const FcPattern* font, char32_t codepoint)
    {
        // The set still belongs to the font's pattern and must not be destroyed here.
        FcCharSet* charset = nullptr;
        return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
               FcCharSetHasChar(charset, codepoint);
    }

    // Every installed font in the desktop's order of preference for the
    // interface font's text, sorted once per font (about 0.3 ms), when the first character
    // outside the interface face is looked up: the check mark, at start.
    const FcFontSet& all_fonts()
    {
        if (!sorted_) {
            FcPattern* pattern = interface_pattern(font_);
            FcResult result = FcResultNoMatch;
            // FcFalse turns trimming off: fonts that add no new characters stay in the list, so
            // faces_with() can offer them as alternatives.
            sorted_ = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
            FcPatternDestroy(pattern);
            if (!sorted_) {
                // An empty set stands for a failed sort, so the reference returned is valid and
                // the sort is not repeated on each call.
                sorted_ = FcFontSetCreate();
            }
        }
        return *sorted_;
    }

    InterfaceFont font_;
    FcFontSet* sorted_ = nullptr;
};

} // namespace

std::unique_ptr<FontLookup> desktop_fonts()
{
    return std::make_unique<FontconfigLookup>();
}

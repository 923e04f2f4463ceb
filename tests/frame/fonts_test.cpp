#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frame/fonts.hpp"

namespace {

// Null when the font itself lacks the character: a plain FindGlyph would give the fallback glyph
// and hide the lack. The atlas must have been built, as its first font is read.
const ImFontGlyph* glyph_of(const ImFontAtlas& atlas, char32_t codepoint)
{
    return atlas.Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(codepoint));
}

// An interface face without Cyrillic: its letters come from another font.
class LatinOnlyInterface : public FontLookup {
  public:
    std::optional<FontFace> interface_face() override
    {
        // Faces are compared with this list, so a face passes only if it has A, has no colour and
        // is absent here.
        const auto cyrillic = desktop_->faces_with(U'Ж');
        for (const FontFace& face : desktop_->faces_with(U'A')) {
            if (!face.colour && std::find(cyrillic.begin(), cyrillic.end(), face) == cyrillic.end()) {
                return face;
            }
        }
        return std::nullopt;
    }

    std::vector<FontFace> faces_with(char32_t codepoint) override { return desktop_->faces_with(codepoint); }

  private:
    std::unique_ptr<FontLookup> desktop_ = desktop_fonts();
};

TEST(Fonts, BorrowFromOtherFontsWhatTheInterfaceFaceLacks)
{
    auto lookup = std::make_unique<LatinOnlyInterface>();
    // fonts-noto-core's symbol and mathematics faces have Latin but no Cyrillic.
    ASSERT_TRUE(lookup->interface_face()) << "every installed font has Cyrillic";
    // The lookup is moved away here, so the assertion on it has to come first.
    Fonts fonts(std::move(lookup));
    ImFontAtlas atlas;
    fonts.build(atlas, 1.0f);
    EXPECT_FALSE(glyph_of(atlas, U'Ж'));
    EXPECT_TRUE(fonts.note_text("Жук"));
    fonts.build(atlas, 1.0f);
    EXPECT_TRUE(glyph_of(atlas, U'Ж'));
}

TEST(Fonts, StartWithoutCjkAndAddItWhenNoted)
{
    Fonts fonts;
    ImFontAtlas atlas;
    fonts.build(atlas, 1.0f);
    EXPECT_FALSE(fonts.needs_rebuild());
    EXPECT_TRUE(glyph_of(atlas, U'é'));
    EXPECT_TRUE(glyph_of(atlas, U'Ж'));
    EXPECT_FALSE(glyph_of(atlas, U'中'));

    EXPECT_FALSE(fonts.note_text("Déjà vu, Жук")); // already there: no rebuild
    EXPECT_TRUE(fonts.note_text("中"));
    EXPECT_TRUE(fonts.needs_rebuild());
    fonts.build(atlas, 1.0f);
    EXPECT_FALSE(fonts.needs_rebuild());
    EXPECT_TRUE(glyph_of(atlas, U'中'));
    EXPECT_FALSE(glyph_of(atlas, U'文')); // only what was noted
    EXPECT_FALSE(fonts.note_text("中"));
}

TEST(Fonts, RasterizeAtTheScale)
{
    Fonts fonts;
    // Noted before either build, so both atlases hold the character and can be compared.
    fonts.note_text("中");
    ImFontAtlas normal;
    fonts.build(normal, 1.0f);
    ImFontAtlas doubled;
    fonts.build(doubled, 2.0f);
    EXPECT_NEAR(doubled.Fonts[0]->FontSize, 2 * normal.Fonts[0]->FontSize, 1.0f);
    for (const char32_t codepoint : {U'A', U'中', U'✅'}) {
        const ImFontGlyph& small = *glyph_of(normal, codepoint);
        const ImFontGlyph& large = *glyph_of(doubled, codepoint);
        // Two pixels of slack allow for rounding to whole pixels: a glyph 10 high may be 18 to 22
        // high at double scale.
        EXPECT_NEAR(large.Y1 - large.Y0, 2 * (small.Y1 - small.Y0), 2.0) << static_cast<unsigned>(codepoint);
        EXPECT_NEAR(large.AdvanceX, 2 * small.AdvanceX, 2.0) << static_cast<unsigned>(codepoint);
    }
}

} // namespace

// The window's fonts as the form draws with them: titles in any script,
// the check mark in colour, and the fallbacks where fonts are missing.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/fonts.hpp"
#include "support/form_driver.hpp"

namespace {

// The desktop's fonts with some kinds hidden, to see the fallbacks.
class SomeDesktopFonts : public FontLookup {
  public:
    SomeDesktopFonts(bool interface, bool colour) : interface_(interface), colour_(colour) {}

    std::optional<FontFace> interface_face() override { return interface_ ? desktop_->interface_face() : std::nullopt; }

    std::vector<FontFace> faces_with(char32_t codepoint) override
    {
        auto faces = desktop_->faces_with(codepoint);
        std::erase_if(faces, [&](const FontFace& face) { return face.colour && !colour_; });
        return faces;
    }

  private:
    std::unique_ptr<FontLookup> desktop_ = desktop_fonts();
    bool interface_;
    bool colour_;
};

const ImFontGlyph* glyph_of(const ImFontAtlas& atlas, char32_t codepoint)
{
    return atlas.Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(codepoint));
}

// The glyph's pixels in the atlas, as (red, green, blue, alpha) bytes.
std::vector<std::array<int, 4>> pixels_of(ImFontAtlas& atlas, const ImFontGlyph& glyph)
{
    unsigned char* texture = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&texture, &width, &height);
    std::vector<std::array<int, 4>> pixels;
    for (int y = static_cast<int>(glyph.V0 * height); y < static_cast<int>(glyph.V1 * height); ++y) {
        for (int x = static_cast<int>(glyph.U0 * width); x < static_cast<int>(glyph.U1 * width); ++x) {
            const unsigned char* p = texture + 4 * (static_cast<std::size_t>(y) * width + x);
            pixels.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    return pixels;
}

// Share of the glyph's pixels that are opaque and clearly green.
double green_share(ImFontAtlas& atlas, const ImFontGlyph& glyph)
{
    const auto pixels = pixels_of(atlas, glyph);
    const auto green = std::count_if(pixels.begin(), pixels.end(),
                                     [](const auto& p) { return p[3] > 200 && p[1] > p[0] + 50 && p[1] > p[2] + 50; });
    return static_cast<double>(green) / static_cast<double>(pixels.size());
}

struct ScriptCase {
    const char* script;
    const char* title;
};

const ScriptCase script_cases[] = {
    {"Latin with accents", "Crème brûlée für Łódź, Ærøskøbing, Şişli, Việt Nam"},
    {"Greek", "Καλημέρα κόσμε"},
    {"Cyrillic", "Купить молоко"},
    {"Armenian", "Բարեւ աշխարհ"},
    {"Georgian", "გამარჯობა"},
    {"Chinese", "买牛奶"},
    {"Japanese", "牛乳を買う カタカナ"},
    {"Korean", "우유 사기"},
};

class TitleInScript : public FormTest, public ::testing::WithParamInterface<ScriptCase> {};

// Typed through the toolkit, the title shows in the field and in the row
// with every glyph from a real font, none with the fallback.
TEST_P(TitleInScript, ShowsWithRealGlyphs)
{
    const std::string title = GetParam().title;
    add_first(title, "1", "2", "2025");
    const auto shown = ui.find_all(title);
    ASSERT_EQ(shown.size(), 2u) << GetParam().script; // the field and the row
    for (const ScreenText& text : shown) {
        EXPECT_EQ(text.missing_glyphs, 0) << GetParam().script;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, TitleInScript, ::testing::ValuesIn(script_cases),
                         [](const auto& info) { return std::to_string(info.index); });

using Titles = FormTest;

TEST_F(Titles, PastedShowWithRealGlyphsFromTheNextFrame)
{
    ui.click_at(top("Add a title").center());
    ui.clipboards.clipboard = "우유 사기";
    ui.press_ctrl(ImGuiKey_V); // pasted in the press frame, drawn again in the release frame
    const auto field = ui.find("우유 사기");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->missing_glyphs, 0);
}

TEST_F(Titles, CharacterBeyondSixteenBitsIsKeptAndDrawn)
{
    add_first("Tea \U0001F600 time", "1", "2", "2025");
    EXPECT_EQ(app.title, "Tea \U0001F600 time");
    const auto shown = ui.find_all("Tea \U0001F600 time");
    ASSERT_EQ(shown.size(), 2u); // in the field and in the list
    EXPECT_EQ(shown[1].missing_glyphs, 0);
}

using CheckMark = FormTest;

TEST_F(CheckMark, IsTheColourEmojiUntinted)
{
    add_first("Buy milk", "5", "3", "2025");
    const auto button = ui.find("✅");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->missing_glyphs, 0);

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImFontGlyph* glyph = glyph_of(atlas, 0x2705);
    ASSERT_TRUE(glyph);
    EXPECT_TRUE(glyph->Colored); // drawn in its own colours, not the text colour
    EXPECT_GT(green_share(atlas, *glyph), 0.4);
    // Scaled to the text: about as tall as a line, inside the 20 x 20 button.
    EXPECT_GE(button->max.y - button->min.y, 12);
    EXPECT_LE(button->max.y - button->min.y, 20);
    EXPECT_LE(button->max.x - button->min.x, 20);
}

class CheckMarkWithoutColourFont : public FormTest {
  protected:
    CheckMarkWithoutColourFont() : FormTest(Fonts(std::make_unique<SomeDesktopFonts>(true, false))) {}
};

TEST_F(CheckMarkWithoutColourFont, ComesFromAnOutlineFont)
{
    add_first("Buy milk", "5", "3", "2025");
    const auto button = ui.find("✅");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->missing_glyphs, 0);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImFontGlyph* glyph = glyph_of(atlas, 0x2705);
    ASSERT_TRUE(glyph);
    EXPECT_FALSE(glyph->Colored);
    EXPECT_EQ(green_share(atlas, *glyph), 0.0);
    const auto pixels = pixels_of(atlas, *glyph);
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const auto& p) { return p[3] > 128; }));

    ui.click("✅");
    EXPECT_TRUE(STORAGE.lock()->tasks[0].done);
}

class WithoutInterfaceFont : public FormTest {
  protected:
    WithoutInterfaceFont() : FormTest(Fonts(std::make_unique<SomeDesktopFonts>(false, true))) {}
};

TEST_F(WithoutInterfaceFont, UsesTheBuiltInFontAndKeepsWorking)
{
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 13.0f);
    add_first("Buy milk", "5", "3", "2025");
    EXPECT_EQ(ui.find_all("Buy milk").size(), 2u);
    EXPECT_TRUE(ui.shows("5/3/2025"));
    EXPECT_TRUE(ui.find("✅"));
}

} // namespace

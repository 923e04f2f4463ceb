// Which pixels the form's frames draw: only those that show something other
// than what is on screen, however many frames the toolkit takes to settle.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "frame/shown_picture.hpp"
#include "support/form_driver.hpp"

void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}

namespace {

const ImVec4 light{0.94f, 0.94f, 0.94f, 1.0f};
const ImVec4 dark{0.12f, 0.12f, 0.12f, 1.0f};
const PixelRect whole_window{0, 0, 800, 600};

bool covers(const PixelRect& outer, const ImVec2& min, const ImVec2& max)
{
    return outer.x0 <= min.x && outer.y0 <= min.y && outer.x1 >= max.x && outer.y1 >= max.y;
}

class FramesDrawn : public FormTest {
  protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ui.frame(); // the title takes the focus asked for in the first frame
        ui.frame();
        date_row_top = top("dd").min.y;
        drawn(); // what the window shows
    }

    std::optional<PixelRect> drawn(const ImVec4& background = light)
    {
        return shown.changes(*ImGui::GetDrawData(), background);
    }

    ShownPicture shown;
    float date_row_top = 0;
};

TEST_F(FramesDrawn, ATypedCharacterRedrawsTheTitlesLineOnceAndTheSettlingFramesNothing)
{
    // (A character new to the interface's fonts rebuilds them, and the
    // window is then drawn whole.)
    for (const char* typed : {"a", "b", "\u05d0", "\u0301"}) {
        SCOPED_TRACE(typed);
        ui.type(typed);
        const auto part = drawn();
        ASSERT_TRUE(part);
        EXPECT_LE(part->y1, date_row_top) << "nothing below the title changed";
        EXPECT_LT(part->height(), 40);
        ui.frame();
        EXPECT_FALSE(drawn());
        ui.frame();
        EXPECT_FALSE(drawn());
    }
}

TEST_F(FramesDrawn, WhatMovesIsRedrawnWhereItWasAndWhereItGoes)
{
    ui.type("milk");
    drawn();
    const ScreenText before = top("milk");
    ui.press(ImGuiKey_Home);
    ui.type("Buy ");
    const auto part = drawn();
    ASSERT_TRUE(part);
    const ScreenText after = top("Buy milk");
    EXPECT_TRUE(covers(*part, before.min, before.max)) << "the word's old place";
    EXPECT_TRUE(covers(*part, after.min, after.max)) << "the line as it is now";
    EXPECT_LE(part->y1, date_row_top);
}

TEST_F(FramesDrawn, AChangeOfColourIsDrawn)
{
    EXPECT_EQ(drawn(dark), whole_window) << "the background";
    ui.frame();
    EXPECT_FALSE(drawn(dark));

    // A button lit up under the pointer: the same shapes in another colour.
    // It lights up once the pointer has moved over it, not as it comes in.
    const ScreenText add = top("Add");
    ImGui::GetIO().MousePos = add.center();
    ui.frame();
    ImGui::GetIO().MousePos = ImVec2(add.center().x + 1, add.center().y);
    ui.frame();
    const auto part = drawn(dark);
    ASSERT_TRUE(part) << "the button under the pointer";
    EXPECT_TRUE(covers(*part, add.min, add.max));
    EXPECT_GT(part->y0, date_row_top) << "the title and the date as they were";
}

TEST_F(FramesDrawn, WhatTheWindowShowsCanBeForgotten)
{
    ui.frame();
    EXPECT_FALSE(drawn());
    shown.forget(); // exposed, or a texture changed
    EXPECT_EQ(drawn(), whole_window);
    EXPECT_FALSE(drawn());
}
} // namespace

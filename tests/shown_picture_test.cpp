// Which frames the window draws: only those that show something other than
// what is on screen, however many frames the toolkit takes to settle.
#include <gtest/gtest.h>

#include "shell/shown_picture.hpp"
#include "support/form_driver.hpp"

namespace {

const ImVec4 light{0.94f, 0.94f, 0.94f, 1.0f};
const ImVec4 dark{0.12f, 0.12f, 0.12f, 1.0f};

class FramesDrawn : public FormTest {
  protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ui.frame(); // the title takes the focus asked for in the first frame
        ui.frame();
        drawn(); // what the window shows
    }

    bool drawn(const ImVec4& background = light) { return shown.changes(*ImGui::GetDrawData(), background).has_value(); }

    ShownPicture shown;
};

TEST_F(FramesDrawn, ATypedCharacterIsDrawnInOneFrameAndTheSettlingFramesAreNot)
{
    for (const char* typed : {"a", "b", "\u05d0", "\U0001F34E"}) {
        SCOPED_TRACE(typed);
        ui.type(typed);
        EXPECT_TRUE(drawn());
        ui.frame();
        EXPECT_FALSE(drawn());
        ui.frame();
        EXPECT_FALSE(drawn());
    }
}

TEST_F(FramesDrawn, AChangeOfColourAloneIsDrawn)
{
    EXPECT_TRUE(drawn(dark)) << "the background";
    ui.frame();
    EXPECT_FALSE(drawn(dark));

    // A button lit up under the pointer: the same shapes in another colour.
    // It lights up once the pointer has moved over it, not as it comes in.
    const ImVec2 add = top("Add").center();
    ImGui::GetIO().MousePos = add;
    ui.frame();
    ImGui::GetIO().MousePos = ImVec2(add.x + 1, add.y);
    ui.frame();
    EXPECT_TRUE(drawn(dark)) << "the button under the pointer";
}

TEST_F(FramesDrawn, WhatTheWindowShowsCanBeForgotten)
{
    ui.frame();
    EXPECT_FALSE(drawn());
    shown.forget(); // exposed, or a texture changed
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
}

} // namespace

// The title field used as a person uses it: keys, the mouse, the clipboard
// and an input method, in titles of any script, read back from what the
// frames draw and what the field holds.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <string>

#include "widgets/fields_form.hpp"

namespace {

class TitleFieldUse : public FieldsTest {
  protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        ui.frame(); // the title takes the focus asked for in the first frame
    }

    void paste(const std::string& text)
    {
        ui.clipboards.clipboard = text;
        ui.press_ctrl(ImGuiKey_V);
    }

    std::string copy_selection()
    {
        ui.clipboards.clipboard.clear();
        ui.press_ctrl(ImGuiKey_C);
        return ui.clipboards.clipboard;
    }
};

TEST_F(TitleFieldUse, KeysMoveAndDeleteByClusterAndByWord)
{
    paste("Tea \U0001F468\u200D\U0001F469\u200D\U0001F467 time");
    ui.press(ImGuiKey_Home);
    for (int i = 0; i < 4; ++i) {
        ui.press(ImGuiKey_RightArrow);
    }
    ui.press(ImGuiKey_Delete); // the whole family
    EXPECT_EQ(app.title, "Tea  time");
    ui.type("\U0001F34E");
    ui.press(ImGuiKey_End);
    ui.press(ImGuiKey_Backspace);
    EXPECT_EQ(app.title, "Tea \U0001F34E tim");

    ui.press_ctrl(ImGuiKey_LeftArrow); // to the start of "tim"
    ui.press(ImGuiKey_End, true);      // Shift+End selects it
    EXPECT_EQ(copy_selection(), "tim");
    ui.type("break");
    EXPECT_EQ(app.title, "Tea \U0001F34E break");
    ui.press(ImGuiKey_LeftArrow, true);
    ui.press(ImGuiKey_LeftArrow, true);
    EXPECT_EQ(copy_selection(), "ak");
    ui.press(ImGuiKey_Backspace);
    EXPECT_EQ(app.title, "Tea \U0001F34E bre");
}

TEST_F(TitleFieldUse, TheClipboardCarriesEveryByte)
{
    const std::string odd = "a\xFF"
                            "b\xE3\x80 \u200D\u202E!";
    paste(odd);
    EXPECT_EQ(app.title, odd);
    ui.press_ctrl(ImGuiKey_A);
    EXPECT_EQ(copy_selection(), odd);
    ui.press_ctrl(ImGuiKey_X);
    EXPECT_EQ(app.title, "");
    EXPECT_EQ(ui.clipboards.clipboard, odd);
    ui.press_ctrl(ImGuiKey_V);
    ui.press_ctrl(ImGuiKey_V);
    EXPECT_EQ(app.title, odd + odd);
}

TEST_F(TitleFieldUse, AClickPutsTheCaretAtTheNearerEdgeOnScreen)
{
    for (const auto& [title, at_left, at_right] :
         {std::tuple<std::string, std::string, std::string>{"Buy flour", "<Buy flour", "Buy flour>"},
          {"\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD<", ">\u05E9\u05DC\u05D5\u05DD"}}) {
        SCOPED_TRACE(title);
        ui.press_ctrl(ImGuiKey_A);
        paste(title);
        const ScreenText shown = top(title);
        // The left end of a Hebrew title is its end, where typing goes on.
        ui.click_at({shown.min.x + 1, shown.center().y});
        ui.type("<");
        EXPECT_EQ(app.title, at_left);
        ui.press(ImGuiKey_Backspace);
        ui.click_at({shown.max.x - 1, shown.center().y});
        ui.type(">");
        EXPECT_EQ(app.title, at_right);
    }
}

TEST_F(TitleFieldUse, DoubleClickSelectsAWordAndDragSelectsWhatItCrosses)
{
    paste("Buy fresh milk");
    const ScreenText shown = top("Buy fresh milk");
    ui.double_click_at(shown.center()); // the middle of the title is in "fresh"
    EXPECT_EQ(copy_selection(), "fresh");

    ui.drag({shown.min.x + 1, shown.center().y}, {shown.max.x - 1, shown.center().y});
    EXPECT_EQ(copy_selection(), "Buy fresh milk");
    ui.drag({shown.max.x - 1, shown.center().y}, shown.center());
    const std::string tail = copy_selection();
    EXPECT_TRUE(std::string("Buy fresh milk").ends_with(tail) && tail.size() > 3 && tail.size() < 10) << tail;
}

TEST_F(TitleFieldUse, ALongTitleScrollsToKeepTheCaretInView)
{
    const ScreenText hint = top("Add a title");
    const float field_left = hint.min.x - 10;
    paste(std::string(300, 'W') + "END");
    ASSERT_TRUE(ui.edited_field.wanted);
    const float end_x = ui.edited_field.caret_x;
    EXPECT_GT(end_x, field_left);
    EXPECT_LT(end_x, ImGui::GetIO().DisplaySize.x);
    const ScreenText drawn = top(app.title);
    EXPECT_LT(drawn.min.x, field_left + 20) << "the field is full from its left";
    ui.press(ImGuiKey_Home);
    EXPECT_LT(ui.edited_field.caret_x, hint.min.x + 2);
    EXPECT_GE(ui.edited_field.caret_x, hint.min.x - 2);
}

// An input method's composition shows at the caret, shaped with the rest,
// its cursor where the input method says; only what it commits is typed.
TEST_F(TitleFieldUse, TheCompositionShowsAtTheCaretUntilItIsCommitted)
{
    ui.type("Buy  now");
    for (int i = 0; i < 4; ++i) {
        ui.press(ImGuiKey_LeftArrow);
    }
    const float caret_before = ui.edited_field.caret_x;
    ui.composition = {"\u306B\u307B\u3093", 3}; // にほん, its cursor after に
    ui.frame();
    EXPECT_TRUE(ui.shows("Buy \u306B\u307B\u3093 now"));
    EXPECT_EQ(app.title, "Buy  now");
    const float after_first = ui.edited_field.caret_x;
    EXPECT_GT(after_first, caret_before);
    ui.composition.cursor = 9;
    ui.frame();
    EXPECT_GT(ui.edited_field.caret_x, after_first);

    ui.composition = {};
    ui.type("\u65E5\u672C");
    EXPECT_EQ(app.title, "Buy \u65E5\u672C now");
    EXPECT_TRUE(ui.shows(app.title));
    EXPECT_TRUE(ui.edited_field.wanted);

    // Korean commits a syllable in the same breath as it opens the next:
    // the commit is typed, the new composition shows after it.
    ui.composition = {"\u3131", 3}; // ㄱ
    ui.type("\uD55C");              // 한
    EXPECT_EQ(app.title, "Buy \u65E5\u672C\uD55C now");
    EXPECT_TRUE(ui.shows("Buy \u65E5\u672C\uD55C\u3131 now"));
    ui.composition = {};
    ui.press(ImGuiKey_Escape);
    EXPECT_FALSE(ui.edited_field.wanted) << "no field being edited";
}

TEST_F(TitleFieldUse, EachDateFieldTellsTheInputMethodWhereItsCaretIs)
{
    for (const char* hint : {"dd", "mm", "yyyy"}) {
        const ScreenText field = top(hint);
        ui.click_at(field.center());
        ASSERT_TRUE(ui.edited_field.wanted) << hint;
        EXPECT_NEAR(ui.edited_field.caret_x, field.min.x, 3) << hint;
        EXPECT_LE(ui.edited_field.caret_y, field.min.y) << hint;
        EXPECT_GE(ui.edited_field.caret_y + ui.edited_field.caret_height, field.max.y) << hint;
    }
}

// Hostile titles pasted and then edited: nothing crashes and no byte is
// lost or changed.
TEST_F(TitleFieldUse, HostileTitlesStayByteForByte)
{
    std::string marks = "a";
    while (marks.size() < (1u << 20)) {
        marks += "\u0301";
    }
    std::string long_mixed;
    while (long_mixed.size() < 100000 * 2) {
        long_mixed += "ab \u05D0\u05D1 \u0627\u0634 \U0001F34E ";
    }
    const std::string titles[] = {
        "\u200D", "x\u200D", marks, "\u202Eabc \u2067def \u202Aghi \u2069\u2069\u202C", "\xF0\x9F\x8D", long_mixed,
    };
    for (const std::string& title : titles) {
        SCOPED_TRACE(title.substr(0, 40));
        ui.press_ctrl(ImGuiKey_A);
        paste(title);
        ASSERT_EQ(app.title, title);
        ui.press(ImGuiKey_LeftArrow);
        ui.press(ImGuiKey_Home);
        ui.press(ImGuiKey_RightArrow, true);
        ui.press(ImGuiKey_End);
        ui.type("x");
        ui.press(ImGuiKey_Backspace);
        EXPECT_EQ(app.title, title);
    }
}

// The window sleeps until the caret's next blink, and not at all once the
// field is left or has been left alone long enough to stop blinking.
TEST_F(TitleFieldUse, TheWindowKnowsWhenTheCaretBlinksNext)
{
    ui.type("Tea");
    ASSERT_TRUE(ui.redraw_in.has_value()) << "a caret just typed at shows, then blinks";
    EXPECT_GT(*ui.redraw_in, 0.0);
    EXPECT_LE(*ui.redraw_in, 1.2);
    for (int i = 0; i < 60; ++i) {
        ui.frame(); // a second of frames
    }
    ASSERT_TRUE(ui.redraw_in.has_value());
    EXPECT_LE(*ui.redraw_in, 0.81);

    for (int i = 0; i < 600; ++i) {
        ui.frame(); // ten seconds untouched
    }
    EXPECT_FALSE(ui.redraw_in.has_value()) << "the caret stays shown, and the window asleep";
    ui.type("!");
    EXPECT_TRUE(ui.redraw_in.has_value()) << "typing again brings the blink back";
    ui.press(ImGuiKey_Escape);
    EXPECT_FALSE(ui.redraw_in.has_value()) << "no field being edited";
}

} // namespace

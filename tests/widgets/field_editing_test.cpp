// What every desktop field does, in each of the form's four fields, used as
// a person uses them: undo and redo, the primary selection, double and
// triple clicks, a selection dragged, text dropped from another program.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <string>

#include "widgets/fields_form.hpp"

namespace {

class DesktopField : public FieldsTest {
  protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        ui.frame(); // the title takes the focus asked for in the first frame
    }

    std::string copy_selection()
    {
        ui.clipboards.clipboard.clear();
        ui.press_ctrl(ImGuiKey_C);
        return ui.clipboards.clipboard;
    }

    // The text a field holds, by the hint it shows while empty.
    std::string& text_of(const std::string& hint)
    {
        return hint == "dd" ? app.date.dd : hint == "mm" ? app.date.mm : hint == "yyyy" ? app.date.yyyy : app.title;
    }

    // Where in the line showing `shown` (of ASCII letters, drawn as one
    // text) the byte `at` about is.
    ImVec2 at_byte(const std::string& shown, float at)
    {
        const ScreenText line = top(shown);
        return {line.min.x + (line.max.x - line.min.x) * at / static_cast<float>(shown.size()), line.center().y};
    }
    ImVec2 after_word(const std::string& shown, const std::string& word)
    {
        return at_byte(shown, static_cast<float>(shown.find(word) + word.size()));
    }
    ImVec2 middle_of(const std::string& shown, const std::string& word)
    {
        return at_byte(shown, static_cast<float>(shown.find(word)) + static_cast<float>(word.size()) / 2);
    }

    // Long enough that the next click is not counted with the last.
    void pause()
    {
        for (int i = 0; i < 30; ++i) {
            ui.frame();
        }
    }
};

const char* const hints[] = {"Add a title", "dd", "mm", "yyyy"};

// Each field undoes and redoes its own edits, and keeps them through Add.
TEST_F(DesktopField, EachFieldUndoesItsOwnEditsAcrossAdd)
{
    std::vector<ImVec2> places;
    for (const char* hint : hints) {
        places.push_back(top(hint).center());
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(hints[i]);
        ui.click_at(places[i]);
        ui.type("12 34");
        ui.press(ImGuiKey_Home);
        ui.press_with(ImGuiKey_Delete, modifier::control); // the word after the caret
        EXPECT_EQ(text_of(hints[i]), " 34");
    }
    ui.press(ImGuiKey_Enter); // Add, from the year; the fields keep their text
    ASSERT_EQ(app.submitted, 1);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(hints[i]);
        ui.click_at(places[i]);
        ui.press_ctrl(ImGuiKey_Z);
        EXPECT_EQ(text_of(hints[i]), "12 34");
        for (std::size_t other = i + 1; other < places.size(); ++other) {
            EXPECT_EQ(text_of(hints[other]), " 34") << "each field keeps its own";
        }
        ui.press_with(ImGuiKey_Z, modifier::control | modifier::shift);
        EXPECT_EQ(text_of(hints[i]), " 34");
        ui.press_ctrl(ImGuiKey_Z);
        ui.press_ctrl(ImGuiKey_Y);
        EXPECT_EQ(text_of(hints[i]), " 34");
    }
}

// Control+Backspace takes the word before the caret, Control+Delete the
// word after it; each comes back whole with Control+Z.
TEST_F(DesktopField, ControlDeletesAWordEitherWay)
{
    ui.type("buy fresh milk");
    ui.press_with(ImGuiKey_Backspace, modifier::control);
    EXPECT_EQ(app.title, "buy fresh ");
    ui.press(ImGuiKey_Home);
    ui.press_with(ImGuiKey_Delete, modifier::control);
    EXPECT_EQ(app.title, " fresh ");
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, "buy fresh ");
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, "buy fresh milk");
    ui.type("!"); // the caret came back where it was: at the end
    EXPECT_EQ(app.title, "buy fresh milk!");
}

// Whatever is selected, from the keys or with the mouse, is offered as the
// primary selection, in every field; leaving the field keeps it offered.
TEST_F(DesktopField, ASelectionIsOfferedAsThePrimarySelection)
{
    ui.type("alpha beta");
    ui.press(ImGuiKey_Home);
    ui.press(ImGuiKey_End, true);
    EXPECT_EQ(ui.clipboards.primary, "alpha beta");
    ui.press(ImGuiKey_Escape);
    EXPECT_EQ(ui.clipboards.primary, "alpha beta") << "left, the field still offers it";

    ui.drag(at_byte("alpha beta", 0.2f), middle_of("alpha beta", "beta"));
    EXPECT_EQ(ui.clipboards.primary, "alpha be");

    ui.click_at(top("mm").center());
    ui.type("12");
    ui.press_ctrl(ImGuiKey_A);
    EXPECT_EQ(ui.clipboards.primary, "12");
}

// A middle click pastes the primary selection where it is pressed, byte for
// byte: the caret goes after it, the field's own selection is let go, and
// the primary selection stays what it was.
TEST_F(DesktopField, AMiddleClickPastesThePrimarySelectionAtTheClick)
{
    ui.type("alpha beta");
    ui.press_ctrl(ImGuiKey_A);
    const std::string elsewhere = " gamma\xFF"; // selected in another program, not UTF-8 at its end
    ui.clipboards.primary = elsewhere;
    ui.click_at(after_word("alpha beta", "alpha"), 2);
    EXPECT_EQ(app.title, "alpha" + elsewhere + " beta");
    ui.type("!");
    EXPECT_EQ(app.title, "alpha" + elsewhere + "! beta");
    EXPECT_EQ(ui.clipboards.primary, elsewhere);
    ui.press_ctrl(ImGuiKey_Z);
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, "alpha beta") << "the paste is one step";

    // Into a field not being edited: it takes the keyboard as well.
    ui.click_at(top("dd").center(), 2);
    EXPECT_EQ(app.date.dd, elsewhere);
    ui.type("7");
    EXPECT_EQ(app.date.dd, elsewhere + "7");
}

// A triple click selects the whole line; a double click, then a drag, takes
// whole words either way; a triple click, then a drag, keeps it all.
TEST_F(DesktopField, TripleClickSelectsTheLineAndDoubleClickDragsByWords)
{
    const std::string title = "one two three four";
    ui.type(title);
    ui.triple_click_at(middle_of(title, "two"));
    EXPECT_EQ(copy_selection(), title);
    pause();
    ui.drag(middle_of(title, "two"), middle_of(title, "three"), 0, 2);
    EXPECT_EQ(copy_selection(), "two three");
    pause();
    ui.drag(middle_of(title, "three"), middle_of(title, "one"), 0, 2);
    EXPECT_EQ(copy_selection(), "one two three");
    pause();
    ui.drag(middle_of(title, "two"), middle_of(title, "three"), 0, 3);
    EXPECT_EQ(copy_selection(), title);
    EXPECT_EQ(ui.clipboards.primary, title);
}

// A selection dragged within the field moves there, with Control held is
// copied there; a press in it that does not move puts the caret there.
TEST_F(DesktopField, ASelectionDraggedMovesOrWithControlIsCopied)
{
    const std::string title = "one two three";
    ui.type(title);
    ui.double_click_at(middle_of(title, "two"));
    pause();
    ui.drag(middle_of(title, "two"), after_word(title, "three"));
    EXPECT_EQ(app.title, "one  threetwo");
    EXPECT_EQ(copy_selection(), "two") << "still selected where it landed";
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, title);

    pause();
    ui.drag(middle_of(title, "two"), at_byte(title, 0), modifier::control);
    EXPECT_EQ(app.title, "twoone two three");
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, title);

    pause();
    ui.click_at(middle_of(title, "two")); // "two" is still selected: a press and release inside it
    ui.type("|");
    EXPECT_TRUE(app.title == "one t|wo three" || app.title == "one tw|o three") << app.title;
}

// Text dragged from another program and dropped on a field goes in where it
// lands, in one step, and the field takes the keyboard; dropped elsewhere,
// nothing changes.
TEST_F(DesktopField, TextDroppedOnAFieldGoesInWhereItLands)
{
    ui.type("buy milk");
    ui.press(ImGuiKey_Escape);
    ui.drop("fresh ", after_word("buy milk", "buy "));
    EXPECT_EQ(app.title, "buy fresh milk");

    const ImVec2 day = top("dd").center();
    ui.drop("12", day);
    EXPECT_EQ(app.date.dd, "12");
    ui.type("3");
    EXPECT_EQ(app.date.dd, "123");
    ui.press_ctrl(ImGuiKey_Z);
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.date.dd, "");

    ui.drop("nowhere", {day.x, day.y + 200});
    EXPECT_EQ(app.title, "buy fresh milk");
    EXPECT_EQ(app.date.dd, "");
}

} // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frame/input_queue.hpp"
#include "support/form_driver.hpp"

namespace {

using ::testing::Contains;

// The form driven by the keyboard alone, from the moment the window opens.
class Keyboard : public FormTest {
  protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ui.frame(); // the title takes the focus asked for in the first frame
    }

    // Types a whole task, moving from field to field with Tab.
    void type_task(const char* title, const char* dd, const char* mm, const char* yyyy)
    {
        ui.type(title);
        for (const char* text : {dd, mm, yyyy}) {
            ui.press(ImGuiKey_Tab);
            ui.type(text);
        }
    }

    std::size_t stored() { return STORAGE.lock()->tasks.size(); }
};

TEST_F(Keyboard, TypingAtOnceFillsTheTitle)
{
    ui.type("Buy milk");
    EXPECT_EQ(app.title, "Buy milk");
}

TEST_F(Keyboard, EscapeLeavesAFieldAndKeepsWhatWasTyped)
{
    ui.type("Buy milk");
    ui.press(ImGuiKey_Escape);
    EXPECT_EQ(app.title, "Buy milk");
    ui.type("!"); // the field no longer has the keyboard
    EXPECT_EQ(app.title, "Buy milk");
    EXPECT_TRUE(ui.shows("Buy milk"));

    // Also for a field entered with text already in it.
    ui.click_at(top("Buy milk").center());
    ui.press(ImGuiKey_End);
    ui.type(" now");
    ui.press(ImGuiKey_Escape);
    EXPECT_EQ(app.title, "Buy milk now");
}

TEST_F(Keyboard, TabAndShiftTabWalkTheFourFields)
{
    type_task("Buy milk", "5", "3", "2025");
    EXPECT_EQ(app.title, "Buy milk");
    EXPECT_EQ(app.date.dd, "5");
    EXPECT_EQ(app.date.mm, "3");
    EXPECT_EQ(app.date.yyyy, "2025");

    // Back from the year; a field reached by tabbing has its text selected.
    ui.press(ImGuiKey_Tab, true);
    ui.type("4");
    EXPECT_EQ(app.date.mm, "4");
    ui.press(ImGuiKey_Tab, true);
    ui.press(ImGuiKey_Tab, true);
    ui.type("Eggs");
    EXPECT_EQ(app.title, "Eggs");
    // And round again from the year to the title.
    ui.press(ImGuiKey_Tab);
    ui.press(ImGuiKey_Tab);
    ui.press(ImGuiKey_Tab);
    ui.press(ImGuiKey_Tab);
    ui.type("Jam");
    EXPECT_EQ(app.title, "Jam");
}

// Keys sent faster than the window draws arrive in one batch: each Tab
// still moves one field on, each Shift+Tab one back.
TEST_F(Keyboard, TabsInABurstEachMoveOneField)
{
    type_task("Buy milk", "5", "3", "2025");
    for (int i = 0; i < 3; ++i) {
        ui.queue_press(ImGuiKey_Tab, true);
    }
    ui.frames_for_input();
    ui.type("Eggs");
    EXPECT_EQ(app.title, "Eggs");
    EXPECT_EQ(app.date.yyyy, "2025");

    for (int i = 0; i < 2; ++i) {
        ui.queue_press(ImGuiKey_Tab);
    }
    ui.frames_for_input();
    ui.type("4");
    EXPECT_EQ(app.date.mm, "4");
}

// On a starved machine frames come late, and an input method may hand a
// key's release on long after its press: however long the key seemed held,
// the keyboard did not repeat it, and it is one press.
struct LateRelease {
    const char* name;
    bool shift;
    double late; // seconds between the frames drawn while the key is down
    const char* month;
    const char* year;
};

class KeyReleasedLate : public Keyboard, public testing::WithParamInterface<LateRelease> {};

TEST_P(KeyReleasedLate, IsPressedOnce)
{
    const LateRelease& held = GetParam();
    type_task("Buy milk", "5", "3", "2025");
    ui.press(ImGuiKey_Tab, true); // to the month
    const unsigned modifiers = held.shift ? modifier::shift : 0;
    if (held.shift) {
        ui.key(ImGuiKey_LeftShift, true, modifiers);
    }
    ui.key(ImGuiKey_Tab, true, modifiers);
    ui.frames_for_input();
    for (int frame = 0; frame < 3; ++frame) {
        ui.later(held.late);
        ui.frame();
    }
    ui.key(ImGuiKey_Tab, false, modifiers);
    if (held.shift) {
        ui.key(ImGuiKey_LeftShift, false, 0);
    }
    ui.frames_for_input();
    ui.type("8");
    EXPECT_EQ(app.date.mm, held.month);
    EXPECT_EQ(app.date.yyyy, held.year);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyReleasedLate,
                         testing::Values(LateRelease{"TabBackToTheDay", true, 0.5, "3", "2025"},
                                         LateRelease{"TabOnToTheYear", false, 0.5, "3", "8"},
                                         LateRelease{"TabBackAtTheWindowsPace", true, 1.0 / 60, "3", "2025"}),
                         [](const testing::TestParamInfo<LateRelease>& info) { return std::string(info.param.name); });

// Enter in each of the four fields, with the caret left there by tabbing.
class EnterInField : public Keyboard, public testing::WithParamInterface<int> {};

TEST_P(EnterInField, AddsOnceAsTheAddButtonDoes)
{
    type_task("Buy milk", "5", "3", "2025");
    for (int field = 3; field > GetParam(); --field) {
        ui.press(ImGuiKey_Tab, true);
    }
    ui.press(ImGuiKey_Enter);
    ASSERT_EQ(stored(), 1u);
    EXPECT_EQ(STORAGE.lock()->tasks[0], (Task{0, false, "Buy milk", {5, 3, 2025}}));
    EXPECT_TRUE(ui.shows("5/3/2025"));
    ui.frame();
    EXPECT_EQ(stored(), 1u);

    // The field keeps the keyboard: editing goes on in it, Enter adds again.
    ui.press(ImGuiKey_End);
    ui.type("0");
    ui.press(ImGuiKey_Enter);
    ASSERT_EQ(stored(), 2u);
    const Task second = STORAGE.lock()->tasks[1];
    const Task expected[] = {{1, false, "Buy milk0", {5, 3, 2025}},
                             {1, false, "Buy milk", {50, 3, 2025}},
                             {1, false, "Buy milk", {5, 30, 2025}},
                             {1, false, "Buy milk", {5, 3, 20250 % 65536}}};
    EXPECT_EQ(second, expected[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(TitleDayMonthYear, EnterInField, testing::Values(0, 1, 2, 3));

TEST_F(Keyboard, EnterWithABadDateShowsTheErrorAsAddDoes)
{
    type_task("Buy milk", "5", "x", "2025");
    const auto frame = ui.press(ImGuiKey_Enter);
    EXPECT_EQ(stored(), 0u);
    EXPECT_THAT(texts_of(frame), Contains("Error type of date!"));
}

TEST_F(Keyboard, ReachesAndPressesEveryButton)
{
    type_task("Buy milk", "5", "3", "2025");
    ui.press(ImGuiKey_Tab); // round to the title
    // Escape leaves the field; the arrows then walk the widgets and Space
    // presses the one that has the focus.
    ui.press(ImGuiKey_Escape);
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_Space);
    ui.press(ImGuiKey_Space);
    EXPECT_EQ(stored(), 2u) << "Add";

    ui.press(ImGuiKey_RightArrow);
    ui.press(ImGuiKey_Space);
    ui.frame();
    EXPECT_TRUE(ui.shows("Hide done")) << "the toggle";

    // The list scrolls on its own: Space enters it at its first row, and the
    // arrows go from row to row.
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_Space);
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_Space);
    const auto tasks = STORAGE.lock()->tasks;
    EXPECT_FALSE(tasks[0].done);
    EXPECT_TRUE(tasks[1].done) << "the second row's check mark";
}

} // namespace

// Keys that arrive all at once, as a program typing for the user sends them
// (or a fast typist on a busy machine): the input queue hands them over a
// frame at a time, and each field gets what was typed after the Tab into it.
TEST_F(Keyboard, ABurstOfKeysFillsEachFieldInTurn)
{
    InputQueue& queue = ui.input();
    queue.text("Buy milk");
    for (const char* text : {"5", "3", "2025"}) {
        ui.key(ImGuiKey_Tab, true);
        ui.key(ImGuiKey_Tab, false);
        queue.text(text);
    }
    for (int frame = 0; frame < 20 && !queue.empty(); ++frame) {
        ui.frame();
    }
    ASSERT_TRUE(queue.empty());
    EXPECT_EQ(app.title, "Buy milk");
    EXPECT_EQ(app.date.dd, "5");
    EXPECT_EQ(app.date.mm, "3");
    EXPECT_EQ(app.date.yyyy, "2025");
}

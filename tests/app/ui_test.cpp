/*
 * Drives the task window frame by frame through clicks, typing and pointer moves, then checks both
 * what was drawn and what STORAGE holds. Widgets are found by the text they show, so filling a
 * field also changes how the next step must look it up. ui.click and add_first return what the
 * frame of the click drew, while ui.find, ui.shows and ui.texts look at the screen afterwards.
 * Several tests hang on that difference, since some effects show in the click's own frame and
 * others only in the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/form_driver.hpp"

namespace {

using ::testing::Contains;
using ::testing::Not;

using Window = FormTest;

TEST_F(Window, StartsWithAnEmptyFormAndAnEmptyList)
{
    for (const char* text : {"Add a title", "dd", "mm", "yyyy", "Add", "Show done"}) {
        EXPECT_TRUE(ui.find(text)) << text;
    }
    EXPECT_THAT(ui.texts(), Not(Contains("Error type of date!")));
    EXPECT_THAT(ui.texts(), Not(Contains("✅")));
}

// The text beam over every field, as desktop programs show it, and the
// arrow elsewhere: over the buttons and the panel.
TEST_F(Window, PointerIsTheTextBeamOverTheFields)
{
    struct Over {
        const char* text;
        ImGuiMouseCursor pointer;
    };
    const Over places[] = {{"Add a title", ImGuiMouseCursor_TextInput},
                           {"dd", ImGuiMouseCursor_TextInput},
                           {"mm", ImGuiMouseCursor_TextInput},
                           {"yyyy", ImGuiMouseCursor_TextInput},
                           {"Add", ImGuiMouseCursor_Arrow},
                           {"Show done", ImGuiMouseCursor_Arrow}};
    for (const auto& [text, pointer] : places) {
        const auto shown = ui.find(text);
        ASSERT_TRUE(shown) << text;
        ui.input().move(shown->center());
        ui.frame();
        // GetMouseCursor reads whichever ImGui context is current, so the window's own is selected
        // first; the check after the loop still relies on this.
        ImGui::SetCurrentContext(ui.context());
        EXPECT_EQ(ImGui::GetMouseCursor(), pointer) << text;
    }
    ui.input().move(ImVec2(700, 500)); // the empty panel under the form
    ui.frame();
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Arrow);
}

TEST_F(Window, AddListsTheTaskInTheSameFrameAndKeepsTheFields)
{
    const auto click_frame = add_first("Buy milk", "5", "3", "2025");

    // The frame of the click already lists the task under the form.
    const auto in = [&](const std::string& text) {
        return std::count_if(click_frame.begin(), click_frame.end(),
                             [&](const ScreenText& shown) { return shown.text == text; });
    };
    EXPECT_EQ(in("Buy milk"), 2); // the field and the row
    // The form holds 5, 3 and 2025 in three separate fields, so the joined date can only come from
    // the row.
    EXPECT_EQ(in("5/3/2025"), 1);
    EXPECT_EQ(in("✅"), 1);
    const ScreenText row = *ui.find("5/3/2025");
    EXPECT_GT(row.min.y, ui.find("Add")->max.y);

    EXPECT_EQ(app.title, "Buy milk");
    EXPECT_EQ(app.date.dd, "5");
    EXPECT_EQ(app.date.mm, "3");
    EXPECT_EQ(app.date.yyyy, "2025");
    // auto makes a copy, so the handle from lock() lasts only for this statement and is gone
    // before the next click draws.
    const auto tasks = STORAGE.lock()->tasks;
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0], (Task{0, false, "Buy milk", {5, 3, 2025}}));

    // Pressing Add again without editing stores the same task again.
    ui.click("Add");
    EXPECT_EQ(ui.find_all("5/3/2025").size(), 2u);
    // Ids count up from 0: the first task got 0, this otherwise equal one gets 1.
    EXPECT_EQ(STORAGE.lock()->tasks.back().id, 1u);
}

TEST_F(Window, ErrorLineStaysUntilTheNextGoodAdd)
{
    const auto rejected = add_first("Buy milk", "5", "x", "2025");
    EXPECT_THAT(texts_of(rejected), Contains("Error type of date!"));
    EXPECT_TRUE(STORAGE.lock()->tasks.empty());

    fill("x", "3"); // correcting the date does not clear the line
    EXPECT_TRUE(ui.shows("Error type of date!"));
    ui.frame();
    EXPECT_TRUE(ui.shows("Error type of date!"));

    // Add reads the corrected 5, 3 and 2025; success clears the line and lists the task within one
    // frame.
    const auto accepted = ui.click("Add");
    EXPECT_THAT(texts_of(accepted), Not(Contains("Error type of date!")));
    EXPECT_THAT(texts_of(accepted), Contains("5/3/2025"));
}

TEST_F(Window, DoneTaskLeavesFromTheNextFrameAndComesBackWithoutItsButton)
{
    add_first("Buy milk", "5", "3", "2025");
    const auto click_frame = ui.click("✅");
    EXPECT_THAT(texts_of(click_frame), Contains("5/3/2025")); // drawn before the click was known
    EXPECT_TRUE(STORAGE.lock()->tasks[0].done);

    ui.frame();
    EXPECT_FALSE(ui.shows("5/3/2025"));
    EXPECT_FALSE(ui.shows("✅"));

    // The list follows the toggle at once, its own text from the next frame.
    const auto toggle_frame = ui.click("Show done");
    EXPECT_THAT(texts_of(toggle_frame), Contains("5/3/2025"));
    EXPECT_THAT(texts_of(toggle_frame), Contains("Show done"));
    ui.frame();
    EXPECT_TRUE(ui.shows("Hide done"));
    EXPECT_TRUE(ui.shows("5/3/2025"));
    EXPECT_FALSE(ui.shows("✅"));

    const auto hide_frame = ui.click("Hide done");
    EXPECT_THAT(texts_of(hide_frame), Not(Contains("5/3/2025")));
    ui.frame();
    EXPECT_TRUE(ui.shows("Show done"));
}

TEST_F(Window, ListsInOrderAndEachButtonMarksOnlyItsOwnTask)
{
    // The fields keep A, 1, 1 and 2001 after Add, so only title and day are refilled, giving
    // 1/1/2001, 2/1/2001 and 3/1/2001.
    add_first("A", "1", "1", "2001");
    fill("A", "B");
    fill("1", "2"); // the day field is the topmost "1"
    ui.click("Add");
    fill("B", "C");
    fill("2", "3");
    ui.click("Add");

    const float a = top("1/1/2001").min.y;
    const float b = top("2/1/2001").min.y;
    const float c = top("3/1/2001").min.y;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);

    auto buttons = ui.find_all("✅");
    ASSERT_EQ(buttons.size(), 3u);
    // Sorting by height makes buttons[1] the middle row, whatever order find_all returns.
    std::sort(buttons.begin(), buttons.end(), [](auto& x, auto& y) { return x.min.y < y.min.y; });
    ui.click_at(buttons[1].center());
    // The row of a task just marked done is still drawn in the click's frame, so one more is
    // needed before it is missing.
    ui.frame();

    const auto tasks = STORAGE.lock()->tasks;
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].title, "A");
    EXPECT_FALSE(tasks[0].done);
    EXPECT_TRUE(tasks[1].done);
    EXPECT_FALSE(tasks[2].done);
    EXPECT_TRUE(ui.shows("1/1/2001"));
    EXPECT_FALSE(ui.shows("2/1/2001"));
    EXPECT_TRUE(ui.shows("3/1/2001"));
}

TEST_F(Window, ShowsTitlesAndDatesAsStored)
{
    {
        auto storage = STORAGE.lock();
        // Calling add_task directly goes round the form, so day 0, month 13 and year 0 reach the
        // list as they are.
        storage->add_task(Task{0, false, "  shop  ", {0, 13, 0}});
        storage->add_task(Task{1, false, "", {1, 2, 99}});
        storage->add_task(Task{2, false, "sofa", {1, 2, 99}});
    }
    ui.frame();
    EXPECT_TRUE(ui.shows("0/13/0"));
    // Two matches show that the task with an empty title still gets its row and date.
    EXPECT_EQ(ui.find_all("1/2/99").size(), 2u);
    // Leading spaces draw nothing but move the title right by their width.
    EXPECT_GT(ui.find("shop")->min.x, ui.find("sofa")->min.x + 4);
}

} // namespace

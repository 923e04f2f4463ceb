// What a person can throw at the window by pasting and by sheer size: bytes
// that are not UTF-8, a title of a mebibyte, a million tasks, a date text of
// a mebibyte. Nothing crashes, nothing is misread, nothing is cut short.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/reference_reading.hpp"
#include "storage/create_task.hpp"
#include "support/form_driver.hpp"
#include "task/read_number.hpp"

namespace {

using ::testing::Contains;

constexpr std::size_t mebibyte = 1 << 20;

class Hostile : public FormTest {
  protected:
    // Clicks into the field at `where`, selects all and pastes `text` over
    // it through the toolkit's clipboard, as Ctrl+V does.
    void paste(ImVec2 where, const std::string& text)
    {
        ui.click_at(where);
        ui.press_ctrl(ImGuiKey_A);
        ui.clipboards.clipboard = text;
        ui.press_ctrl(ImGuiKey_V);
    }

    // The scrolling area of the task list, as the toolkit keeps it.
    ImGuiWindow& list_window() const
    {
        for (ImGuiWindow* window : ui.context()->Windows) {
            if (window->ParentWindow && std::string_view(window->Name).find("/tasks") != std::string_view::npos) {
                return *window;
            }
        }
        throw std::runtime_error("no task list window");
    }
};

// Ill-formed UTF-8 next to a number, as it may come from another program's
// clipboard: in each a careless reader could skip the bad bytes and read 7.
const std::string not_utf8[] = {
    "\xFF"
    "7",
    "7\xC2",
    "\xC0\xA0"
    "7", // an overlong space
    "\xE3\x80"
    "7", // an ideographic space cut short
    "\xED\xA0\x80"
    "7",                 // a surrogate
    "7\xF4\x90\x80\x80", // beyond U+10FFFF
};

TEST_F(Hostile, PastedBytesThatAreNotUtf8AreNeverReadAsTheNumber)
{
    fill("Add a title", "t");
    fill("mm", "3");
    fill("yyyy", "2025");
    const ImVec2 day_field = top("dd").center();
    for (const std::string& pasted : not_utf8) {
        SCOPED_TRACE(::testing::PrintToString(pasted));
        paste(day_field, pasted);
        // Whatever the toolkit made of the bytes (it may even swallow the 7
        // into a broken sequence) is what a person sees and what Add reads.
        SCOPED_TRACE("the field holds " + ::testing::PrintToString(app.date.dd));
        EXPECT_EQ(reference::read(app.date.dd, 255), std::nullopt);
        EXPECT_THAT(texts_of(ui.click("Add")), Contains("Error type of date!"));
        EXPECT_TRUE(STORAGE.lock()->tasks.empty());
    }
}

TEST_F(Hostile, BytesThatAreNotUtf8AroundADateAreRejectedAndInATitleKept)
{
    for (const std::string& text : not_utf8) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(read_number(text, 255), std::nullopt);
        EXPECT_EQ(read_number(text, 65535), std::nullopt);

        for (const DateTexts& date :
             {DateTexts{text, "3", "2025"}, DateTexts{"5", text, "2025"}, DateTexts{"5", "3", text}}) {
            SHOW_ERROR.store(false);
            create_task("lost", date);
            EXPECT_TRUE(SHOW_ERROR.load());
        }
        EXPECT_TRUE(STORAGE.lock()->tasks.empty());
    }

    // The title is not read, only kept: its bytes are stored as they came.
    SHOW_ERROR.store(false);
    for (const std::string& title : not_utf8) {
        create_task(title, DateTexts{"5", "3", "2025"});
    }
    EXPECT_FALSE(SHOW_ERROR.load());
    const auto tasks = STORAGE.lock()->tasks;
    ASSERT_EQ(tasks.size(), std::size(not_utf8));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(tasks[i].title, not_utf8[i]);
    }
    ui.frame(); // and the list draws them without a fault
}

TEST_F(Hostile, AMebibyteTitlePastedIsStoredWholeAndListedCut)
{
    std::string title = "BEGIN";
    while (title.size() < mebibyte) {
        title += "0123456789";
    }
    title += "END";

    paste(top("Add a title").center(), title);
    ASSERT_EQ(app.title.size(), title.size());
    EXPECT_EQ(app.title, title);
    // The cursor stays at the end of the paste, so the field shows the end.
    EXPECT_TRUE(std::any_of(ui.screen().begin(), ui.screen().end(),
                            [](const ScreenText& shown) { return shown.text.ends_with("789END"); }));

    fill("dd", "5");
    fill("mm", "3");
    fill("yyyy", "2025");
    ui.click("Add");
    ui.frame();

    const auto tasks = STORAGE.lock()->tasks;
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].title, title);

    // The row starts with the title's beginning, below the form...
    std::vector<ScreenText> starts;
    for (const ScreenText& shown : ui.screen()) {
        if (shown.text.starts_with("BEGIN0123456789")) {
            starts.push_back(shown);
        }
    }
    ASSERT_EQ(starts.size(), 2u); // the field and the row
    EXPECT_GT(std::max(starts[0].min.y, starts[1].min.y), ui.find("Add")->max.y);
    // ...cut with "…", so that its date and check mark stay in the window.
    const ScreenText& row = starts[0].min.y > starts[1].min.y ? starts[0] : starts[1];
    EXPECT_TRUE(row.text.ends_with("\u2026"));
    const auto date = ui.find("5/3/2025");
    const auto check_mark = ui.find("\u2705");
    ASSERT_TRUE(date && check_mark);
    EXPECT_GT(date->min.x, row.max.x);
    EXPECT_LE(check_mark->max.x, list_window().Rect().Max.x);
}

// A mebibyte of combining marks pasted over the title and taken back with
// Ctrl+Z, a thousand times, in the real form: each undo brings back the
// title there was, the history never holds more than its cap, and the field
// still takes what is typed.
TEST_F(Hostile, AMebibyteOfMarksPastedAndUndoneAgainAndAgain)
{
    std::string marks = "a";
    while (marks.size() < mebibyte) {
        marks += "\u0301";
    }
    ui.frame();
    ui.type("Buy milk");
    for (int round = 0; round < 1000; ++round) {
        ui.press_ctrl(ImGuiKey_A);
        ui.clipboards.clipboard = marks;
        ui.press_ctrl(ImGuiKey_V);
        ASSERT_EQ(app.title.size(), marks.size()) << "round " << round;
        ui.press_ctrl(ImGuiKey_Z);
        ASSERT_EQ(app.title, "Buy milk") << "round " << round;
        ASSERT_LE(app.title_field.editor().history().bytes(), EditHistory::most_bytes);
    }
    ui.press(ImGuiKey_End);
    ui.type("!");
    EXPECT_EQ(app.title, "Buy milk!");
    EXPECT_TRUE(ui.shows("Buy milk!"));
}

TEST_F(Hostile, AMillionTasksScrollToTheLastWhoseButtonMarksIt)
{
    constexpr std::size_t count = 1'000'000;
    {
        auto storage = STORAGE.lock();
        storage->tasks.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            storage->add_task(Task{i, false, "task " + std::to_string(i), {1, 1, 2000}});
        }
    }
    ui.frame();
    ui.frame(); // the scrollbar follows the size of the previous frame

    // Press at the foot of the scrollbar: the list jumps to its end.
    ImGuiWindow& list = list_window();
    const ImRect scrollbar = ImGui::GetWindowScrollbarRect(&list, ImGuiAxis_Y);
    ASSERT_GT(scrollbar.GetHeight(), 0.0f);
    // (The track starts a few pixels inside the scrollbar's frame.)
    const ImVec2 foot(scrollbar.GetCenter().x, scrollbar.Max.y - 4);
    ui.click_at(foot);
    ui.frame();
    EXPECT_EQ(list.Scroll.y, list.ScrollMax.y);

    // The lowest button on screen is in the last task's row.
    auto buttons = ui.find_all("✅");
    ASSERT_FALSE(buttons.empty());
    const ScreenText last_button = *std::max_element(
        buttons.begin(), buttons.end(), [](const ScreenText& a, const ScreenText& b) { return a.min.y < b.min.y; });
    const ScreenText last_title = top("task 999999");
    EXPECT_LT(last_title.max.x, last_button.min.x);
    EXPECT_LT(last_title.min.y, last_button.max.y);
    EXPECT_GT(last_title.max.y, last_button.min.y);

    ui.click_at(last_button.center());
    ui.frame();
    {
        auto storage = STORAGE.lock();
        EXPECT_TRUE(storage->tasks.back().done);
        EXPECT_EQ(std::count_if(storage->tasks.begin(), storage->tasks.end(), [](const Task& t) { return t.done; }), 1);
    }
    EXPECT_FALSE(ui.shows("task 999999"));
    EXPECT_TRUE(ui.shows("task 999998"));
}

TEST_F(Hostile, AMebibyteOfZerosBeforeSevenReadsAsSeven)
{
    const std::string zeros_then_seven = std::string(mebibyte, '0') + "7";
    EXPECT_EQ(read_number(zeros_then_seven, 255), 7u);
    EXPECT_EQ(read_number(zeros_then_seven, 65535), 7u);
    EXPECT_EQ(read_number(std::string(mebibyte, '0') + "256", 255), std::nullopt);

    create_task("t", DateTexts{zeros_then_seven, zeros_then_seven, zeros_then_seven});
    EXPECT_FALSE(SHOW_ERROR.load());
    EXPECT_EQ(STORAGE.lock()->tasks.at(0).deadline, (Date{7, 7, 7}));
}

} // namespace

namespace {

std::string distinct_cjk(int count)
{
    std::string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + static_cast<char32_t>(count); ++c) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// Ten thousand characters that no title had before, pasted at once: they
// are kept byte for byte, the field's glyphs stay within their cap, and the
// list still draws the row, from the text atlas.
TEST_F(Hostile, TenThousandDistinctCjkCharactersPastedAreKept)
{
    const std::string title = distinct_cjk(10000);
    paste(top("Add a title").center(), title);
    ui.frame();
    EXPECT_EQ(app.title, title);
    EXPECT_LE(ImGui::GetIO().Fonts->Fonts[0]->Glyphs.Size,
              1500 + static_cast<int>(Fonts::max_noted)); // the first ranges and the cap

    fill("dd", "5");
    fill("mm", "3");
    fill("yyyy", "2025");
    ui.click("Add");
    ui.frame();
    EXPECT_EQ(STORAGE.lock()->tasks.at(0).title, title);
    EXPECT_TRUE(ui.shows("5/3/2025"));
}

} // namespace

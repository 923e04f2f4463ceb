#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/form_driver.hpp"

namespace {

// Every title and date tells its task apart: "Task 42" due 15/7/42.
Task numbered(std::uint64_t i, bool done)
{
    return Task{i, done, "Task " + std::to_string(i),
                Date{static_cast<std::uint8_t>(i % 28 + 1), static_cast<std::uint8_t>(i % 12 + 1),
                     static_cast<std::uint16_t>(i)}};
}

// One row of the list as a person sees it.
struct Row {
    std::string title;
    std::string date;
    bool button = false;

    bool operator==(const Row&) const = default;
    friend void PrintTo(const Row& row, std::ostream* out)
    {
        *out << '"' << row.title << "\" " << row.date << (row.button ? " ✅" : "");
    }
};

Row row_of(const Task& task)
{
    return Row{task.title, format_date(task.deadline), !task.done};
}

// Screen texts compared exactly, places included.
std::vector<std::tuple<std::string, float, float, float, float>> exact(const std::vector<ScreenText>& screen)
{
    std::vector<std::tuple<std::string, float, float, float, float>> result;
    for (const ScreenText& shown : screen) {
        result.emplace_back(shown.text, shown.min.x, shown.min.y, shown.max.x, shown.max.y);
    }
    return result;
}

// A long list: 10 000 tasks, every third one done.
class LongList : public FormTest {
  protected:
    static constexpr std::uint64_t count = 10'000;
    const ImVec2 over_the_list{400, 450};

    void SetUp() override
    {
        FormTest::SetUp();
        {
            auto storage = STORAGE.lock();
            for (std::uint64_t i = 0; i < count; ++i) {
                storage->add_task(numbered(i, i % 3 == 1));
            }
        }
        ui.frame(); // what the wheel can scroll is what the last frame held
    }

    // The rows the list should hold, in order, with done tasks as shown now.
    std::vector<Row> listed() const
    {
        std::vector<Row> rows;
        for (const Task& task : STORAGE.lock()->tasks) {
            if (SHOW_DONE.load() || !task.done) {
                rows.push_back(row_of(task));
            }
        }
        return rows;
    }

    // The rows on screen, top to bottom: each title with the texts on its line.
    std::vector<Row> rows_on_screen() const
    {
        std::vector<Row> rows;
        for (const ScreenText& title : ui.screen()) {
            if (title.text.rfind("Task ", 0) != 0) {
                continue;
            }
            // The date may come as its own text or, when the gap between
            // them spans whole spaces, joined to the title.
            const std::size_t end = title.text.find(' ', 5);
            Row row{title.text.substr(0, end), "", false};
            if (end != std::string::npos) {
                row.date = title.text.substr(title.text.find_first_not_of(' ', end));
            }
            const float line = title.center().y;
            for (const ScreenText& other : ui.screen()) {
                if (other.min.x > title.max.x && std::fabs(other.center().y - line) < 8) {
                    if (other.text == "✅") {
                        row.button = true;
                    } else {
                        row.date = other.text;
                    }
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The mouse comes over the list first, as a hand does before it turns
    // the wheel: the toolkit scrolls the window found under the mouse.
    void scroll(float lines)
    {
        ui.wheel(over_the_list, 0);
        ui.wheel(over_the_list, lines);
    }
    void scroll_to_top() { scroll(1e6f); }
    void scroll_to_bottom() { scroll(-1e6f); }
};

// Where in `all` the rows on screen start, or fails when they are not one
// unbroken run of it.
std::size_t run_start(const std::vector<Row>& all, const std::vector<Row>& shown)
{
    if (shown.empty()) {
        ADD_FAILURE() << "no rows on screen";
        return 0;
    }
    const auto first = std::find(all.begin(), all.end(), shown.front());
    if (first == all.end() || static_cast<std::size_t>(all.end() - first) < shown.size() ||
        !std::equal(shown.begin(), shown.end(), first)) {
        ADD_FAILURE() << "rows on screen are not consecutive listed rows, first: " << shown.front().title;
        return 0;
    }
    return static_cast<std::size_t>(first - all.begin());
}

TEST_F(LongList, LooksExactlyLikeEveryRowLaidOut)
{
    enum class Scroll { top, middle, bottom };
    struct Case {
        bool show_done;
        Scroll scroll;
    };
    const Case cases[] = {{false, Scroll::top}, {false, Scroll::middle}, {false, Scroll::bottom},
                          {true, Scroll::top},  {true, Scroll::middle},  {true, Scroll::bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "show done " << c.show_done << ", scroll " << static_cast<int>(c.scroll));
        SHOW_DONE.store(c.show_done);
        const std::vector<Row> all = listed();

        std::vector<ScreenText> screens[2];
        for (bool every_row : {true, false}) {
            app.list.lay_out_every_row = every_row;
            ui.frame(); // the scroll range follows the list of the frame before
            scroll_to_top();
            if (c.scroll == Scroll::middle) {
                scroll(-300);
            } else if (c.scroll == Scroll::bottom) {
                scroll_to_bottom();
            }
            screens[every_row] = ui.frame();
        }
        // The same texts in the same places: same rows, same scroll range.
        EXPECT_EQ(exact(screens[false]), exact(screens[true]));

        const std::vector<Row> shown = rows_on_screen();
        ASSERT_GT(shown.size(), 10u);
        const std::size_t start = run_start(all, shown);
        if (c.scroll == Scroll::top) {
            EXPECT_EQ(start, 0u);
        } else if (c.scroll == Scroll::middle) {
            EXPECT_GT(start, 0u);
            EXPECT_LT(start + shown.size(), all.size());
        } else {
            EXPECT_EQ(start + shown.size(), all.size()) << "the last listed row closes the list";
        }
    }
}

// A new interface font changes every row's height; the row at the top of the
// list stays there, at any size, and so does the window's form.
TEST_F(LongList, KeepsItsTopRowWhenTheFontChanges)
{
    scroll(-300);
    const Row top = rows_on_screen().front();
    for (const char* font : {"DejaVu Sans 16", "DejaVu Serif 9", "DejaVu Sans 10"}) {
        DesktopSettings settings;
        settings.font_name = font;
        ui.follow(settings);
        ui.frame();
        EXPECT_EQ(rows_on_screen().front(), top) << font;
        EXPECT_TRUE(ui.shows("Show done")) << font;
    }
}

TEST_F(LongList, ButtonNearTheBottomMarksExactlyItsTask)
{
    scroll_to_bottom();
    std::vector<Row> shown = rows_on_screen();
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.back(), row_of(numbered(count - 1, false)));
    for (const Row& row : shown) {
        EXPECT_TRUE(row.button) << row.title;
    }

    // The third row from the bottom, found by its own title.
    const Row target = shown[shown.size() - 3];
    float line = -1;
    for (const ScreenText& text : ui.screen()) {
        if (text.text == target.title || text.text.rfind(target.title + " ", 0) == 0) {
            line = text.center().y;
        }
    }
    ScreenText button{};
    for (const ScreenText& mark : ui.find_all("✅")) {
        if (std::fabs(mark.center().y - line) < 8) {
            button = mark;
        }
    }
    ASSERT_EQ(button.text, "✅");
    std::vector<bool> expected_done;
    for (const Task& task : STORAGE.lock()->tasks) {
        expected_done.push_back(task.done || task.title == target.title);
    }

    ui.click_at(button.center());
    ui.frame();

    std::vector<bool> done;
    for (const Task& task : STORAGE.lock()->tasks) {
        done.push_back(task.done);
    }
    EXPECT_EQ(done, expected_done);
    shown = rows_on_screen();
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains(target)));
    const std::vector<Row> all = listed();
    EXPECT_EQ(run_start(all, shown) + shown.size(), all.size());
}

TEST_F(LongList, TogglingDoneTasksListsTheRightRows)
{
    std::vector<Row> all = listed();
    EXPECT_EQ(all.size(), count - count / 3);
    EXPECT_EQ(run_start(all, rows_on_screen()), 0u);

    ui.click("Show done");
    ui.frame();
    all = listed();
    ASSERT_EQ(all.size(), count);
    EXPECT_EQ(run_start(all, rows_on_screen()), 0u);
    EXPECT_EQ(rows_on_screen()[1], row_of(numbered(1, true))) << "a done row, without its button";
    scroll_to_bottom();
    std::vector<Row> shown = rows_on_screen();
    EXPECT_EQ(run_start(all, shown) + shown.size(), all.size());

    ui.click("Hide done");
    ui.frame();
    all = listed();
    shown = rows_on_screen();
    EXPECT_EQ(run_start(all, shown) + shown.size(), all.size());
    EXPECT_EQ(shown.back(), row_of(numbered(count - 1, false)));
}

TEST_F(LongList, FollowsTasksAddedAndMarkedBetweenFrames)
{
    scroll_to_bottom();
    {
        auto storage = STORAGE.lock();
        storage->add_task(numbered(count, false));
        storage->add_task(numbered(count + 1, true));
        storage->add_task(numbered(count + 2, false));
        storage->tasks[count - 1].done = true; // not through the list
    }
    ui.frame();
    scroll_to_bottom();
    ui.frame();
    const std::vector<Row> all = listed();
    const std::vector<Row> shown = rows_on_screen();
    EXPECT_EQ(run_start(all, shown) + shown.size(), all.size());
    EXPECT_EQ(shown.back(), row_of(numbered(count + 2, false)));
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains(row_of(numbered(count - 1, false)))));
}

} // namespace

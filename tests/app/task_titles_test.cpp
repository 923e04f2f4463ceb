#include <gtest/gtest.h>

#include <string>

#include "app/chorely.hpp"
#include "support/form_driver.hpp"
#include "support/fresh_state.hpp"
#include "support/headless_ui.hpp"

namespace {

// The list drawn in a window of `width`, as a person sees it.
class ListedTitles : public FreshState {
  protected:
    explicit ListedTitles(float width = 800) : ui(app, {width, 600}) {}

    void SetUp() override
    {
        FreshState::SetUp();
        ui.frame(); // the toolkit's font size is known from the first frame on
    }

    void add(const std::string& title)
    {
        STORAGE.lock()->add_task(Task{0, false, title, {5, 3, 2025}});
        ui.frame();
    }

    // The mouse comes from the side, as a person's does: the toolkit takes
    // the first position it learns for no move at all.
    void hover(ImVec2 where)
    {
        ImGui::GetIO().MousePos = ImVec2(where.x - 1, where.y);
        ui.frame();
        ImGui::GetIO().MousePos = where;
        ui.frame();
    }

    float em()
    {
        ImGui::SetCurrentContext(ui.context());
        return ui.text().em_for_line_height(ImGui::GetTextLineHeight());
    }

    Chorely app;
    HeadlessUi ui;
};

struct TitleCase {
    const char* name;
    const char* title;
};

const TitleCase titles[] = {
    {"hebrew_with_latin", "שלום world 123"},
    {"arabic_with_digits", "اشتر 3 تفاحات"},
    {"family_and_flag", "Family 👨‍👩‍👧 dinner 🇫🇷"},
    {"emoji_beyond_sixteen_bits", "Tea 😀 time"},
    {"devanagari", "नमस्ते दुनिया"},
    {"thai", "สวัสดีครับ"},
};

class ListedTitle : public ListedTitles, public ::testing::WithParamInterface<TitleCase> {};

// The row draws the stored title as its shaped line, glyph for glyph, with
// no box for a missing glyph, and its date after it.
TEST_P(ListedTitle, IsItsShapedLine)
{
    const std::string title = GetParam().title;
    add(title);
    const auto row = ui.find(title);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->missing_glyphs, 0);
    const ShapedLine& line = ui.text().line(title, em());
    EXPECT_NEAR(row->max.x - row->min.x, line.advance, 0.2f * em() + 2); // ink within the pen's travel
    const auto date = ui.find("5/3/2025");
    ASSERT_TRUE(date);
    EXPECT_GT(date->min.x, row->max.x);
    EXPECT_NEAR(date->max.y, row->max.y, em()); // one line
}

INSTANTIATE_TEST_SUITE_P(Scripts, ListedTitle, ::testing::ValuesIn(titles),
                         [](const auto& info) { return info.param.name; });

class NarrowWindow : public ListedTitles, public ::testing::WithParamInterface<float> {
  protected:
    NarrowWindow() : ListedTitles(GetParam()) {}

    // Words until the title is `width` pixels wide.
    std::string title_of_width(float width)
    {
        std::string title = "Call the plumber";
        while (ui.text().line(title, em()).advance < width && title.size() < 1000) {
            title += " again";
        }
        return title;
    }
};

// A title wider than the window is cut with "…" where the date and the check
// mark leave off, at every width down to the smallest window; hovered, it
// shows whole in a tooltip.
TEST_P(NarrowWindow, LongTitleIsCutAndShowsWholeOnHover)
{
    const float width = GetParam();
    const std::string title = title_of_width(width + 200);
    add(title);
    EXPECT_FALSE(ui.shows(title));
    const ScreenText* row = nullptr;
    for (const ScreenText& shown : ui.screen()) {
        if (shown.text.starts_with("Call the plumber") && shown.text.ends_with("\u2026")) {
            row = &shown;
        }
    }
    ASSERT_TRUE(row);
    const auto date = ui.find("5/3/2025");
    const auto check_mark = ui.find("\u2705");
    ASSERT_TRUE(date && check_mark);
    EXPECT_GT(date->min.x, row->max.x);
    EXPECT_LE(check_mark->max.x, width);

    // The tooltip holds the whole title, over lines broken at spaces.
    hover(row->center());
    std::string tooltip;
    for (const ScreenText& shown : ui.screen()) {
        if (shown.text.starts_with("Call the plumber") && !shown.text.ends_with("\u2026")) {
            tooltip = shown.text;
        } else if (!tooltip.empty() && shown.text.starts_with("again")) {
            tooltip += " " + shown.text;
        }
    }
    EXPECT_EQ(tooltip, title);
    EXPECT_EQ(STORAGE.lock()->tasks.at(0).title, title); // cut on screen only
}

TEST_P(NarrowWindow, ShortTitleIsWholeWithNoTooltip)
{
    add("Buy milk");
    const auto row = ui.find("Buy milk");
    ASSERT_TRUE(row);
    hover(row->center());
    EXPECT_EQ(ui.find_all("Buy milk").size(), 1u);
}

// The smallest window the shell allows, a narrow one, the window at start.
INSTANTIATE_TEST_SUITE_P(Widths, NarrowWindow, ::testing::Values(360.0f, 480.0f, 800.0f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

} // namespace

namespace {

// The title field draws what it holds shaped, as the list will, in its own
// place: nothing shows below it, and the date row, Add and Show done stay
// exactly where they were in the empty window, whatever the title.
struct FieldCase {
    const char* name;
    const char* title;
};

const FieldCase field_titles[] = {
    {"latin_ligature", "Buy flour"},
    {"cyrillic_and_cjk", "Купить 牛乳"},
    {"single_emoji", "Tea 😀 time"},
    {"hebrew_with_latin", "שלום world 123"},
    {"arabic", "اشتر الحليب"},
    {"devanagari", "नमस्ते दुनिया"},
    {"thai", "สวัสดีครับ"},
    {"family_sequence", "Family 👨‍👩‍👧 dinner"},
    {"flag", "Trip 🇫🇷"},
};

class TitleField : public FormTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TitleField, DrawsTheTitleShapedInPlaceAndTheFormStays)
{
    const FieldCase& c = GetParam();
    const std::vector<std::string> form = {"dd", "mm", "yyyy", "Add", "Show done"};
    std::vector<ScreenText> before;
    for (const std::string& widget : form) {
        before.push_back(top(widget));
    }
    const ImVec2 field = top("Add a title").center();
    ui.click_at(field);
    ui.clipboards.clipboard = c.title;
    ui.press_ctrl(ImGuiKey_V);
    ui.frame();
    ASSERT_EQ(app.title, c.title);

    // One line, shaped from the whole title, inside the field.
    const auto shown = ui.find(c.title);
    ASSERT_TRUE(shown) << "the field draws the title whole";
    EXPECT_LT(shown->min.y, field.y);
    EXPECT_GT(shown->max.y, field.y);
    EXPECT_LE(shown->max.y, top("dd").min.y);
    EXPECT_EQ(shown->missing_glyphs, 0);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const ScreenText now = top(form[i]);
        EXPECT_EQ(now.min.x, before[i].min.x) << form[i];
        EXPECT_EQ(now.min.y, before[i].min.y) << form[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleField, ::testing::ValuesIn(field_titles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

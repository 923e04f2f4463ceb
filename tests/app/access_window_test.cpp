// The real window, headless, with its accessible tree: what it records each
// frame, and requests from assistive technology carried out as clicks and
// typing would be.

#include <atk/atk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "access/event_log.hpp"
#include "access/tree.hpp"
#include "app/access_keys.hpp"
#include "storage/flags.hpp"
#include "storage/task_storage.hpp"
#include "support/accessible_form.hpp"
#include "support/form_driver.hpp"

namespace {

namespace keys = access_keys;

class AccessibleWindow : public Accessible<FormTest> {
  protected:
    std::string name(a11y::Key key) { return atk_object_get_name(object(key)); }

    std::string text(a11y::Key key)
    {
        gchar* all = atk_text_get_text(ATK_TEXT(object(key)), 0, -1);
        std::string result = all;
        g_free(all);
        return result;
    }

    bool focused(a11y::Key key) { return has(object(key), ATK_STATE_FOCUSED); }

    // The title's character at `offset`, as a screen reader asks for it:
    // x, y, width, height in the window.
    std::array<gint, 4> title_box(int offset)
    {
        gint x = 0, y = 0, width = 0, height = 0;
        atk_text_get_character_extents(ATK_TEXT(object(keys::title)), offset, &x, &y, &width, &height, ATK_XY_WINDOW);
        return {x, y, width, height};
    }

    // Frames until every request is carried out, as the shell draws them.
    void frames_for_requests()
    {
        ui.frame();
        for (int frame = 0; frame < 1000 && app.wants_frame(); ++frame) {
            ui.frame();
        }
        ui.frame(); // and one to show the result
    }

    void set_text(a11y::Key key, const char* text)
    {
        atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(object(key)), text);
    }

    void press(a11y::Key key) { ASSERT_TRUE(atk_action_do_action(ATK_ACTION(object(key)), 0)); }
};

TEST_F(AccessibleWindow, RecordsTheFormWithTheTitleFieldFocused)
{
    ui.frame();
    for (const auto& [key, expected] : {std::pair{keys::title, "Title"},
                                        {keys::day, "Day"},
                                        {keys::month, "Month"},
                                        {keys::year, "Year"},
                                        {keys::add, "Add"},
                                        {keys::toggle, "Show done"}}) {
        EXPECT_EQ(name(key), expected);
    }
    EXPECT_STREQ(atk_object_get_description(object(keys::day)), "dd");
    EXPECT_TRUE(focused(keys::title));
    EXPECT_EQ(tree.find(keys::error), nullptr);

    // The extents are where the toolkit drew the button.
    int x = 0, y = 0, width = 0, height = 0;
    atk_component_get_extents(ATK_COMPONENT(object(keys::add)), &x, &y, &width, &height, ATK_XY_WINDOW);
    const ScreenText label = *ui.find("Add");
    EXPECT_LE(x, label.min.x);
    EXPECT_GE(x + width, label.max.x);
    EXPECT_LE(y, label.min.y);
    EXPECT_GE(y + height, label.max.y);
}

TEST_F(AccessibleWindow, TypingIsRecordedWithTheCaret)
{
    fill("Add a title", "Buy milk");
    ui.frame();
    EXPECT_EQ(text(keys::title), "Buy milk");
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(object(keys::title))), 8);
    ui.press(ImGuiKey_Tab);
    ui.frame();
    EXPECT_TRUE(focused(keys::day));
    EXPECT_FALSE(focused(keys::title));
}

// A screen reader user fills the form and presses Add without a pointer.
TEST_F(AccessibleWindow, AFormFilledAndAddedThroughRequests)
{
    set_text(keys::title, "Buy milk");
    set_text(keys::day, "5");
    set_text(keys::month, "3");
    set_text(keys::year, "2025");
    press(keys::add);
    EXPECT_TRUE(app.wants_frame()); // the window sleeps otherwise, and nothing happens
    frames_for_requests();
    EXPECT_FALSE(app.wants_frame());

    ASSERT_EQ(STORAGE.lock()->tasks.size(), 1u);
    EXPECT_EQ(STORAGE.lock()->tasks[0], (Task{0, false, "Buy milk", {5, 3, 2025}}));
    EXPECT_TRUE(ui.shows("5/3/2025"));
    EXPECT_EQ(name(keys::row(0)), "Buy milk, due 5/3/2025");
    EXPECT_EQ(name(keys::check(0)), "Mark Buy milk done");
    EXPECT_EQ(text(keys::title), "Buy milk"); // the fields keep what was typed

    // Its check mark, pressed the same way, marks it done.
    press(keys::check(0));
    frames_for_requests();
    EXPECT_TRUE(STORAGE.lock()->tasks[0].done);
    EXPECT_EQ(tree.find(keys::row(0)), nullptr);

    press(keys::toggle);
    frames_for_requests();
    EXPECT_EQ(name(keys::toggle), "Hide done");
    EXPECT_EQ(name(keys::row(0)), "Buy milk, due 5/3/2025, done");
    EXPECT_EQ(tree.find(keys::check(0)), nullptr);
}

TEST_F(AccessibleWindow, AHundredPressesOfAddAddAHundredTasks)
{
    set_text(keys::day, "1");
    set_text(keys::month, "2");
    set_text(keys::year, "2003");
    for (int i = 0; i < 100; ++i) {
        press(keys::add);
    }
    frames_for_requests();
    EXPECT_EQ(STORAGE.lock()->tasks.size(), 100u);
}

TEST_F(AccessibleWindow, ABadDateShowsTheErrorNotification)
{
    set_text(keys::day, "x");
    press(keys::add);
    frames_for_requests();
    EXPECT_TRUE(STORAGE.lock()->tasks.empty());
    AtkObject* error = object(keys::error);
    EXPECT_EQ(atk_object_get_role(error), ATK_ROLE_NOTIFICATION);
    EXPECT_STREQ(atk_object_get_name(error), "Error type of date!");
}

// Typed into while the person is editing it: the field takes the new text.
TEST_F(AccessibleWindow, TextSetIntoTheFieldBeingEditedReplacesIt)
{
    fill("Add a title", "Buy");
    set_text(keys::title, "Call Ann");
    frames_for_requests();
    EXPECT_EQ(app.title, "Call Ann");
    EXPECT_TRUE(ui.shows("Call Ann"));
    ui.type("!");
    ui.frame();
    EXPECT_EQ(app.title, "Call Ann!");
}

// Only the rows in view are objects, and a row stays the same object while
// the list scrolls under it.
// What a screen reader sets is a step of the field's history like any edit:
// Ctrl+Z gives back what was typed before it, Ctrl+Y brings it again.
TEST_F(AccessibleWindow, TextSetByAScreenReaderIsUndoneLikeAnyEdit)
{
    ui.frame();
    ui.type("Buy milk");
    set_text(keys::title, "Buy bread");
    frames_for_requests();
    ASSERT_EQ(app.title, "Buy bread");
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, "Buy milk");
    EXPECT_EQ(text(keys::title), "Buy milk");
    ui.press_ctrl(ImGuiKey_Z);
    EXPECT_EQ(app.title, "");
    ui.press_ctrl(ImGuiKey_Y);
    ui.press_ctrl(ImGuiKey_Y);
    EXPECT_EQ(app.title, "Buy bread");
}

TEST_F(AccessibleWindow, TheListHoldsTheRowsInViewByTaskId)
{
    {
        auto storage = STORAGE.lock();
        for (std::uint64_t id = 0; id < 1000; ++id) {
            storage->tasks.push_back({id, false, "Task " + std::to_string(id), {1, 2, 2003}});
        }
    }
    ui.frame();
    AtkObject* list = object(keys::list);
    const int in_view = atk_object_get_n_accessible_children(list);
    EXPECT_GT(in_view, 10);
    EXPECT_LT(in_view, 40);
    AtkObject* row_5 = object(keys::row(5));

    const ScreenText row = *ui.find("Task 5");
    ui.wheel(row.center(), 0);  // the pointer over the list first
    ui.wheel(row.center(), -1); // a few rows down
    ui.frame();
    ASSERT_EQ(tree.find(keys::row(0)), nullptr);
    EXPECT_EQ(tree.find(keys::row(5)), row_5);
    EXPECT_EQ(atk_object_get_n_accessible_children(list), in_view);

    // Far down, the row the list measures its rows by stays out.
    for (int i = 0; i < 20; ++i) {
        ui.wheel(row.center(), -5);
    }
    ui.frame();
    EXPECT_EQ(tree.find(keys::row(0)), nullptr);
    EXPECT_EQ(tree.find(keys::row(5)), nullptr);
    AtkObject* first = atk_object_ref_accessible_child(list, 0);
    AtkAttributeSet* attributes = atk_object_get_attributes(first);
    for (GSList* at = attributes; at != nullptr; at = at->next) {
        const auto* attribute = static_cast<AtkAttribute*>(at->data);
        if (std::string(attribute->name) == "setsize") {
            EXPECT_STREQ(attribute->value, "1000");
        }
    }
    atk_attribute_set_free(attributes);
    g_object_unref(first);
}

// A screen reader must hear where the keyboard went before what changed
// there, and the field being edited must not seem to lose the keyboard while
// its text is replaced.
TEST_F(AccessibleWindow, FocusIsToldOnceAndBeforeTheTextSetIntoAField)
{
    fill("Add a title", "Buy");
    ui.frame();
    EventLog heard;
    set_text(keys::title, "Call Ann");
    set_text(keys::month, "3");
    frames_for_requests();
    const auto count = [&](const std::string& line) {
        return std::count(heard.lines.begin(), heard.lines.end(), line);
    };
    EXPECT_EQ(count("state-change:focused=0 Title"), 1) << ::testing::PrintToString(heard.lines);
    EXPECT_EQ(count("state-change:focused=1 Title"), 0);
    EXPECT_EQ(count("state-change:focused=1 Month"), 1);
    EXPECT_LT(heard.find("text-insert Title 0 Call Ann"), heard.find("state-change:focused=0 Title"));
    EXPECT_LT(heard.find("state-change:focused=1 Month"), heard.find("text-insert Month 0 3"));
    EXPECT_TRUE(focused(keys::month));
}

TEST_F(AccessibleWindow, FocusRequestedMovesTheKeyboard)
{
    atk_component_grab_focus(ATK_COMPONENT(object(keys::year)));
    frames_for_requests();
    EXPECT_TRUE(focused(keys::year));
    ui.type("2025");
    ui.frame();
    EXPECT_EQ(app.date.yyyy, "2025");

    // Buttons and the list take it as the arrow keys give it, out of the field.
    for (const a11y::Key key : {keys::add, keys::list, keys::toggle}) {
        ASSERT_TRUE(atk_component_grab_focus(ATK_COMPONENT(object(key))));
        frames_for_requests();
        EXPECT_TRUE(focused(key));
        EXPECT_FALSE(focused(keys::year));
    }
    // Space presses the button the keyboard is on, as for a person.
    ui.press(ImGuiKey_Space);
    ui.frame();
    EXPECT_EQ(name(keys::toggle), "Hide done");
}

// A check mark pressed from the keyboard takes its row away. The keyboard
// goes to the next row's check mark, to the one before when it was the last,
// and to the list when none is left: never nowhere, where a screen reader
// would go silent. A click leaves the keyboard where it was.
TEST_F(AccessibleWindow, MarkingDoneFromTheKeyboardKeepsTheKeyboardInTheList)
{
    {
        auto storage = STORAGE.lock();
        for (std::uint64_t id = 0; id < 3; ++id) {
            storage->tasks.push_back({id, false, "Task " + std::to_string(id), {1, 2, 2003}});
        }
    }
    ui.frame();
    EXPECT_STREQ(atk_object_get_description(object(keys::check(1))), "Task 1, due 1/2/2003")
        << "the row is heard with the button that has the keyboard";

    EventLog heard;
    ASSERT_TRUE(atk_component_grab_focus(ATK_COMPONENT(object(keys::check(1)))));
    frames_for_requests();
    for (const auto& [pressed, goes_to] :
         {std::pair{keys::check(1), keys::check(2)}, {keys::check(2), keys::check(0)}, {keys::check(0), keys::list}}) {
        ASSERT_TRUE(focused(pressed));
        ui.press(ImGuiKey_Space);
        frames_for_requests();
        EXPECT_TRUE(focused(goes_to)) << name(goes_to);
    }
    EXPECT_GE(heard.find("state-change:showing=1 Marked Task 1 done"), 0);
    EXPECT_GE(heard.find("state-change:showing=1 Marked Task 0 done"), 0);

    STORAGE.lock()->tasks.push_back({3, false, "Task 3", {1, 2, 2003}});
    STORAGE.lock()->tasks.push_back({4, false, "Task 4", {1, 2, 2003}});
    ui.frame();
    ui.click_at(ui.find_all("✅").front().center());
    frames_for_requests();
    EXPECT_TRUE(STORAGE.lock()->tasks[3].done);
    EXPECT_FALSE(focused(keys::check(4)));
    EXPECT_FALSE(focused(keys::list));
}

// Each character's box is where the field draws it, as screen magnifiers and
// a review by mouse need: at its place along the line, as wide as its
// glyph, and scrolled with the text of a field too narrow for it.
TEST_F(AccessibleWindow, CharacterBoxesAreWhereTheFieldDrawsThem)
{
    fill("Add a title", "iiWW");
    ui.frame();
    const ScreenText drawn = top("iiWW");
    EXPECT_NEAR(title_box(0)[0], drawn.min.x, 2);
    EXPECT_NEAR(title_box(3)[0] + title_box(3)[2], drawn.max.x, 2);
    EXPECT_LE(title_box(0)[1], drawn.min.y);
    EXPECT_GE(title_box(0)[1] + title_box(0)[3], drawn.max.y);
    EXPECT_LT(title_box(0)[2], title_box(3)[2]) << "an i is narrower than a W";
    EXPECT_EQ(title_box(1)[0], title_box(0)[0] + title_box(0)[2]) << "one after another";
    EXPECT_EQ(title_box(4)[2], 0) << "the end of the text";
    EXPECT_EQ(title_box(5), (std::array{0, 0, 0, 0})) << "past it";

    const auto [x, y, width, height] = title_box(2);
    AtkText* title = ATK_TEXT(object(keys::title));
    EXPECT_EQ(atk_text_get_offset_at_point(title, x + width / 2, y + height / 2, ATK_XY_WINDOW), 2);
    EXPECT_EQ(atk_text_get_offset_at_point(title, x, y - 40, ATK_XY_WINDOW), -1) << "above the line";

    // Typed past the field's right edge: the start has scrolled out to the
    // left, and the caret's character is in view.
    ui.type(std::string(300, 'W'));
    ui.frame();
    gint field_x = 0, field_y = 0, field_width = 0, field_height = 0;
    atk_component_get_extents(ATK_COMPONENT(object(keys::title)), &field_x, &field_y, &field_width, &field_height,
                              ATK_XY_WINDOW);
    EXPECT_LT(title_box(0)[0], field_x);
    const auto last = title_box(303);
    EXPECT_GT(last[0], field_x);
    EXPECT_LE(last[0] + last[2], field_x + field_width);
}

// In a title that changes direction, each character's box is where its
// glyph is drawn: Hebrew letters from right to left after the Latin ones,
// and a point on a letter finds that letter, wherever it stands in the text.
TEST_F(AccessibleWindow, CharacterBoxesFollowTheDrawnOrderInMixedDirections)
{
    fill("Add a title", "abc \u05E9\u05DC\u05D5\u05DD");
    ui.frame();
    AtkText* title = ATK_TEXT(object(keys::title));
    EXPECT_LT(title_box(0)[0], title_box(1)[0]);
    EXPECT_LT(title_box(2)[0], title_box(4)[0]) << "the Hebrew after the Latin on screen";
    for (int offset = 4; offset < 7; ++offset) {
        EXPECT_GT(title_box(offset)[0], title_box(offset + 1)[0]) << "right to left at " << offset;
        EXPECT_GT(title_box(offset)[2], 0);
    }
    const ScreenText drawn = top("abc \u05E9\u05DC\u05D5\u05DD");
    EXPECT_NEAR(title_box(4)[0] + title_box(4)[2], drawn.max.x, 2) << "the first Hebrew letter is the rightmost";
    for (int offset : {1, 4, 6}) {
        const auto [x, y, width, height] = title_box(offset);
        EXPECT_EQ(atk_text_get_offset_at_point(title, x + width / 2, y + height / 2, ATK_XY_WINDOW), offset);
    }
}

// A title far longer than the field is laid out only around the caret: the
// characters before and after that part share the empty box at its edge. A
// screen reader still reads the whole title, and after an edit it reads the
// edited one, with boxes from the new layout, not the last frame's.
TEST_F(AccessibleWindow, ALongTitleIsReadWholeAndAnewAfterAnEdit)
{
    std::string long_title;
    for (int i = 0; i < 2000; ++i) {
        long_title += "W\u00F6";
    }
    const int length = 4000;
    fill("Add a title", "x");
    ui.clipboards.clipboard = long_title;
    ui.press_ctrl(ImGuiKey_A);
    ui.press_ctrl(ImGuiKey_V); // the caret at the end
    ui.frame();
    AtkText* title = ATK_TEXT(object(keys::title));
    const auto offset_at = [&](int offset) {
        const auto [x, y, width, height] = title_box(offset);
        return atk_text_get_offset_at_point(title, x + width / 2, y + height / 2, ATK_XY_WINDOW);
    };
    gint field_x = 0, field_y = 0, field_width = 0, field_height = 0;
    atk_component_get_extents(ATK_COMPONENT(object(keys::title)), &field_x, &field_y, &field_width, &field_height,
                              ATK_XY_WINDOW);
    ASSERT_EQ(text(keys::title), long_title);
    EXPECT_EQ(atk_text_get_character_count(title), length);
    EXPECT_EQ(atk_text_get_caret_offset(title), length);
    EXPECT_EQ(title_box(0), title_box(1)) << "out of view before the part laid out";
    EXPECT_EQ(title_box(0)[2], 0);
    EXPECT_LT(title_box(0)[0], field_x);
    EXPECT_GT(title_box(length - 1)[2], 0) << "in view";
    EXPECT_EQ(offset_at(length - 2), length - 2);
    EXPECT_EQ(title_box(length)[2], 0) << "the end of the text";
    EXPECT_EQ(title_box(length + 1), (std::array{0, 0, 0, 0})) << "past it";

    EventLog heard;
    ui.press(ImGuiKey_Home);
    ui.type("A");
    ui.frame();
    EXPECT_GE(heard.find("text-insert Title 0 A"), 0) << ::testing::PrintToString(heard.lines);
    EXPECT_EQ(text(keys::title), "A" + long_title);
    EXPECT_EQ(atk_text_get_character_count(title), length + 1);
    EXPECT_EQ(atk_text_get_caret_offset(title), 1);
    EXPECT_GE(title_box(0)[0], field_x) << "the start in view now";
    EXPECT_GT(title_box(0)[2], 0);
    EXPECT_EQ(title_box(1)[0], title_box(0)[0] + title_box(0)[2]);
    EXPECT_EQ(offset_at(1), 1);
    EXPECT_EQ(title_box(length - 1), title_box(length + 1)) << "out of view after the part laid out";
    EXPECT_EQ(title_box(length + 1)[2], 0);
    EXPECT_GT(title_box(length + 1)[0], field_x + field_width);
    EXPECT_EQ(title_box(length + 2), (std::array{0, 0, 0, 0}));
}

// What a person selects in the title, a screen reader reads: in characters
// however many bytes each takes ("ö" two, the emoji four, each Hebrew letter
// two), with the caret at one end, and told once for each change the keys
// make.
TEST_F(AccessibleWindow, TheSelectionIsReadAsThePersonMakesIt)
{
    using Keys = std::function<void(HeadlessUi&)>;
    const auto shift_left = [](int times) {
        return [times](HeadlessUi& ui) {
            for (int i = 0; i < times; ++i) {
                ui.press(ImGuiKey_LeftArrow, true);
            }
        };
    };
    const auto nothing = [](HeadlessUi&) {};
    const struct {
        const char* name;
        const char* title;
        Keys before; // not listened to
        Keys keys;
        int caret;
        std::pair<int, int> selection;
        const char* selected; // none: nothing
        std::vector<std::string> heard;
    } cases[] = {
        {"typed, nothing selected", "Buy milk", nothing, nothing, 8, {}, nullptr, {}},
        {"Shift+Left thrice",
         "Buy milk",
         nothing,
         shift_left(3),
         5,
         {5, 8},
         "ilk",
         {"selection Title 7 8 k", "selection Title 6 8 lk", "selection Title 5 8 ilk"}},
        {"select all",
         "Buy milk",
         nothing,
         [](HeadlessUi& ui) { ui.press_ctrl(ImGuiKey_A); },
         8,
         {0, 8},
         "Buy milk",
         {"selection Title 0 8 Buy milk"}},
        {"Shift+Left over an emoji",
         "Tea \U0001F95B",
         nothing,
         shift_left(1),
         4,
         {4, 5},
         "\U0001F95B",
         {"selection Title 4 5 \U0001F95B"}},
        {"Shift+End over emoji and Hebrew",
         "K\u00F6ln \U0001F95B \u05D7\u05DC\u05D1",
         [](HeadlessUi& ui) {
             ui.press(ImGuiKey_Home);
             ui.press(ImGuiKey_RightArrow);
             ui.press(ImGuiKey_RightArrow);
         },
         [](HeadlessUi& ui) { ui.press(ImGuiKey_End, true); },
         10,
         {2, 10},
         "ln \U0001F95B \u05D7\u05DC\u05D1",
         {"selection Title 2 10 ln \U0001F95B \u05D7\u05DC\u05D1"}},
        {"cleared by Right",
         "Buy milk",
         shift_left(3),
         [](HeadlessUi& ui) { ui.press(ImGuiKey_RightArrow); },
         8,
         {},
         nullptr,
         {"selection Title none"}},
        {"cleared by typing over it",
         "Buy milk",
         shift_left(3),
         [](HeadlessUi& ui) { ui.type("k"); },
         6,
         {},
         nullptr,
         {"selection Title none"}},
    };
    AtkText* title = ATK_TEXT(object(keys::title));
    for (const auto& c : cases) {
        ui.press_ctrl(ImGuiKey_A);
        ui.type(c.title);
        c.before(ui);
        ui.frame();
        EventLog heard;
        c.keys(ui);
        ui.frame();
        std::vector<std::string> selections;
        std::copy_if(heard.lines.begin(), heard.lines.end(), std::back_inserter(selections),
                     [](const std::string& line) { return line.starts_with("selection "); });
        EXPECT_EQ(selections, c.heard) << c.name;
        EXPECT_EQ(atk_text_get_caret_offset(title), c.caret) << c.name;
        EXPECT_EQ(atk_text_get_n_selections(title), c.selected ? 1 : 0) << c.name;
        int start = -1;
        int end = -1;
        gchar* selected = atk_text_get_selection(title, 0, &start, &end);
        EXPECT_STREQ(selected, c.selected) << c.name;
        EXPECT_EQ(std::pair(start, end), c.selection) << c.name;
        g_free(selected);
    }
}

// A selection a screen reader asks for is the field's own: the field takes
// the keyboard to make it, and typing replaces it.
TEST_F(AccessibleWindow, ASelectionAskedForIsMadeInTheField)
{
    fill("Add a title", "K\u00F6ln \U0001F95B \u05D7\u05DC\u05D1");
    ui.press(ImGuiKey_Tab);
    ui.frame();
    ASSERT_TRUE(focused(keys::day));
    AtkText* title = ATK_TEXT(object(keys::title));
    const auto selection = [&] {
        int start = -1;
        int end = -1;
        gchar* selected = atk_text_get_selection(title, 0, &start, &end);
        std::string read = std::to_string(start) + " " + std::to_string(end) + " " + (selected ? selected : "");
        g_free(selected);
        return read;
    };

    ASSERT_TRUE(atk_text_add_selection(title, 7, 2)); // backwards: the caret at its start
    frames_for_requests();
    EXPECT_TRUE(focused(keys::title));
    EXPECT_EQ(selection(), "2 7 ln \U0001F95B ");
    EXPECT_EQ(atk_text_get_caret_offset(title), 2);

    ASSERT_TRUE(atk_text_set_selection(title, 0, 0, 4));
    frames_for_requests();
    EXPECT_EQ(selection(), "0 4 K\u00F6ln");
    EXPECT_EQ(atk_text_get_caret_offset(title), 4);

    ASSERT_TRUE(atk_text_remove_selection(title, 0));
    frames_for_requests();
    EXPECT_EQ(atk_text_get_n_selections(title), 0);
    EXPECT_EQ(atk_text_get_caret_offset(title), 4);

    ASSERT_TRUE(atk_text_add_selection(title, 1, 3));
    frames_for_requests();
    ui.type("o");
    ui.frame();
    EXPECT_EQ(text(keys::title), "Kon \U0001F95B \u05D7\u05DC\u05D1");
}

// Arrowing through the form, the keyboard rests on a field as on a button,
// and a screen reader hears it there before Enter starts editing it.
TEST_F(AccessibleWindow, TheArrowsGiveTheKeyboardToTheFieldsTheyReach)
{
    ui.press(ImGuiKey_Escape); // out of the title, where the form starts
    ui.frame();
    EXPECT_TRUE(focused(keys::title)) << "still highlighted there";
    ui.press(ImGuiKey_DownArrow);
    ui.frame();
    EXPECT_FALSE(focused(keys::title));
    EXPECT_TRUE(focused(keys::day));
    ui.press(ImGuiKey_Enter);
    ui.type("7");
    ui.frame();
    EXPECT_TRUE(focused(keys::day));
    EXPECT_EQ(text(keys::day), "7");
}

} // namespace

// The accessible tree as a screen reader finds it, and the signals that tell
// it what changed, driven through snapshots like the window's frames record.

#include <atk/atk.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/event_log.hpp"
#include "access/tree.hpp"
#include "access/util.hpp"
#include "access/window_records.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace window_records;

std::string name(AtkObject* object)
{
    return atk_object_get_name(object);
}

bool has(AtkObject* object, AtkStateType state)
{
    AtkStateSet* set = atk_object_ref_state_set(object);
    const bool result = atk_state_set_contains_state(set, state);
    g_object_unref(set);
    return result;
}

std::vector<std::string> child_names(AtkObject* object)
{
    std::vector<std::string> names;
    for (int i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        names.push_back(name(child));
        g_object_unref(child);
    }
    return names;
}

std::string attribute(AtkObject* object, const char* wanted)
{
    std::string value;
    AtkAttributeSet* set = atk_object_get_attributes(object);
    for (GSList* at = set; at != nullptr; at = at->next) {
        const auto* attribute = static_cast<AtkAttribute*>(at->data);
        if (std::string(attribute->name) == wanted) {
            value = attribute->value;
        }
    }
    atk_attribute_set_free(set);
    return value;
}

class Access : public ::testing::Test {
  protected:
    a11y::Tree tree;
    EventLog heard; // after the tree, which fills in the listener hooks

    AtkObject* object(a11y::Key key)
    {
        AtkObject* found = tree.find(key);
        EXPECT_NE(found, nullptr);
        return found;
    }

    void show(const Window& window) { tree.publish(snapshot(window)); }
};

Window with_rows(std::uint64_t first, std::uint64_t count, std::uint64_t all)
{
    Window w;
    w.rows = rows(first, count);
    w.first_position = static_cast<int>(first) + 1;
    w.all_rows = static_cast<int>(all);
    return w;
}

TEST_F(Access, TheWindowAsAScreenReaderFindsIt)
{
    Window w = with_rows(0, 2, 2);
    w.rows[0] = {0, "Buy milk", "5/3/2025", false};
    w.rows[1] = {1, "Call Ann", "6/3/2025", true};
    w.show_done = true;
    w.focus = keys::title;
    show(w);

    AtkObject* app = atk_get_root();
    ASSERT_EQ(app, tree.application());
    EXPECT_EQ(atk_object_get_role(app), ATK_ROLE_APPLICATION);
    EXPECT_EQ(name(app), "Chorely");
    EXPECT_STREQ(atk_get_toolkit_name(), "Chorely");
    EXPECT_THAT(child_names(app), ElementsAre("Chorely"));

    AtkObject* frame = object(keys::frame);
    EXPECT_EQ(atk_object_get_parent(frame), app);
    EXPECT_EQ(atk_object_get_role(frame), ATK_ROLE_FRAME);
    EXPECT_TRUE(ATK_IS_WINDOW(frame));
    EXPECT_THAT(child_names(frame), ElementsAre("Title", "Day", "Month", "Year", "Add", "Hide done", "Tasks"));

    const struct {
        a11y::Key key;
        const char* hint;
    } entries[] = {{keys::title, "Add a title"}, {keys::day, "dd"}, {keys::month, "mm"}, {keys::year, "yyyy"}};
    for (const auto& entry : entries) {
        AtkObject* field = object(entry.key);
        EXPECT_EQ(atk_object_get_role(field), ATK_ROLE_ENTRY);
        EXPECT_STREQ(atk_object_get_description(field), entry.hint);
        EXPECT_TRUE(ATK_IS_EDITABLE_TEXT(field));
        EXPECT_TRUE(has(field, ATK_STATE_EDITABLE));
    }
    EXPECT_TRUE(has(object(keys::title), ATK_STATE_FOCUSED));
    EXPECT_FALSE(has(object(keys::day), ATK_STATE_FOCUSED));

    for (const a11y::Key key : {keys::add, keys::toggle, keys::check(0)}) {
        AtkObject* button = object(key);
        EXPECT_EQ(atk_object_get_role(button), ATK_ROLE_PUSH_BUTTON);
        ASSERT_TRUE(ATK_IS_ACTION(button));
        EXPECT_STREQ(atk_action_get_name(ATK_ACTION(button), 0), "press");
    }

    AtkObject* list = object(keys::list);
    EXPECT_EQ(atk_object_get_role(list), ATK_ROLE_LIST);
    EXPECT_EQ(attribute(list, "setsize"), "2");
    EXPECT_THAT(child_names(list), ElementsAre("Buy milk, due 5/3/2025", "Call Ann, due 6/3/2025, done"));
    AtkObject* row = object(keys::row(0));
    EXPECT_EQ(atk_object_get_role(row), ATK_ROLE_LIST_ITEM);
    EXPECT_EQ(attribute(row, "posinset"), "1");
    EXPECT_THAT(child_names(row), ElementsAre("Mark Buy milk done"));
    EXPECT_THAT(child_names(object(keys::row(1))), IsEmpty()); // done: no button

    // Every object says something of itself, the application included.
    std::vector<AtkObject*> all = {app};
    for (std::size_t i = 0; i < all.size(); ++i) {
        AtkStateSet* set = atk_object_ref_state_set(all[i]);
        EXPECT_FALSE(atk_state_set_is_empty(set)) << name(all[i]);
        g_object_unref(set);
        for (int c = 0; c < atk_object_get_n_accessible_children(all[i]); ++c) {
            AtkObject* child = atk_object_ref_accessible_child(all[i], c);
            EXPECT_EQ(atk_object_get_index_in_parent(child), c);
            all.push_back(child);
            g_object_unref(child); // the tree keeps it
        }
    }
    EXPECT_EQ(all.size(), 12u); // application, frame, 7 widgets, 2 rows, 1 check mark
}

TEST_F(Access, TheFrameIsCreatedAndFollowsTheWindowsActivation)
{
    tree.set_active(true);
    show(Window{});
    EXPECT_THAT(heard.take(), ::testing::IsSupersetOf({"children-changed:add Chorely 0 Chorely", "create Chorely",
                                                       "state-change:active=1 Chorely", "activate Chorely"}));
    AtkObject* frame = object(keys::frame);
    EXPECT_TRUE(has(frame, ATK_STATE_ACTIVE));
    EXPECT_TRUE(has(frame, ATK_STATE_SHOWING));

    tree.set_active(false);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:active=0 Chorely", "deactivate Chorely"));
    EXPECT_FALSE(has(frame, ATK_STATE_ACTIVE));
}

// The bridge registers its listeners a trip through the main loop after it
// starts, so the first frames go unheard. The window is told once something
// listens, then the focus in it again: a screen reader that missed the
// window's activation makes nothing of the focus, and says nothing at start.
TEST(AccessBeforeListeners, TheWindowAndItsFocusAreToldOnceSomethingListens)
{
    a11y::Tree tree;
    ASSERT_FALSE(a11y::listening());
    tree.set_active(true);
    Window window;
    window.focus = keys::title;
    tree.publish(snapshot(window));
    EXPECT_FALSE(tree.window_to_tell()) << "nothing to tell it to";

    EventLog heard;
    EXPECT_TRUE(tree.window_to_tell()) << "a frame is wanted to tell it";
    tree.publish(snapshot(window));
    EXPECT_THAT(heard.take(), ElementsAre("create Chorely", "state-change:active=1 Chorely", "activate Chorely",
                                          "state-change:focused=1 Title", "focus Title"));
    EXPECT_FALSE(tree.window_to_tell());
    tree.publish(snapshot(window));
    EXPECT_THAT(heard.take(), IsEmpty()) << "told once";
}

// Each character's box follows from what the field recorded, one after
// another. Bytes that are not UTF-8 are one character each, as they are
// counted, and a lead byte at the very end does not read past the text.
TEST_F(Access, CharacterBoxesTakeBytesThatAreNotUtf8AsOneCharacterEach)
{
    a11y::Record field;
    field.key = keys::title;
    field.role = a11y::Role::entry;
    field.name = "Title";
    field.rect = {10, 20, 300, 30};
    field.text = "a\xff"
                 "b\xf0";
    field.text_x = 14;
    field.text_y = 24;
    field.line_height = 16;
    field.advances = {{U'a', 5}, {U'b', 7}, {U'\xfffd', 9}};
    tree.publish({{field}, {}});
    AtkText* text = ATK_TEXT(object(keys::title));
    ASSERT_EQ(atk_text_get_character_count(text), 4);
    const struct {
        int offset;
        int x, width;
    } boxes[] = {{0, 14, 5}, {1, 19, 9}, {2, 28, 7}, {3, 35, 9}, {4, 44, 0}};
    for (const auto& expected : boxes) {
        gint x = 0, y = 0, width = 0, height = 0;
        atk_text_get_character_extents(text, expected.offset, &x, &y, &width, &height, ATK_XY_WINDOW);
        EXPECT_EQ(x, expected.x) << expected.offset;
        EXPECT_EQ(width, expected.width) << expected.offset;
        EXPECT_EQ(y, 24);
        EXPECT_EQ(height, 16);
        if (expected.width > 0) {
            EXPECT_EQ(atk_text_get_offset_at_point(text, x + expected.width / 2, 30, ATK_XY_WINDOW), expected.offset);
        }
    }
    EXPECT_EQ(atk_text_get_offset_at_point(text, 60, 30, ATK_XY_WINDOW), -1) << "past the text";
}

// A million tasks, thirty in view: scrolling by one row swaps one row out
// and one in, and every row that stays is the very same object.
TEST_F(Access, RowsComeAndGoAsTheListScrollsAndKeepTheirIdentity)
{
    show(with_rows(1000, 30, 1000000));
    AtkObject* staying = object(keys::row(1010));
    AtkObject* leaving = object(keys::row(1000));
    g_object_ref(leaving); // as a client might hold it
    heard.take();

    show(with_rows(1001, 30, 1000000));
    EXPECT_EQ(tree.find(keys::row(1010)), staying);
    EXPECT_EQ(tree.find(keys::row(1000)), nullptr);
    // A row's check mark goes with its row: gone, without a word of its own.
    EXPECT_THAT(heard.take(), ElementsAre("state-change:defunct=1 Mark Task 1000 done",
                                          "children-changed:remove Tasks 0 Task 1000, due 5/3/2025",
                                          "state-change:defunct=1 Task 1000, due 5/3/2025",
                                          "children-changed:add Tasks 29 Task 1030, due 5/3/2025",
                                          "children-changed:add Task 1030, due 5/3/2025 0 Mark Task 1030 done"));
    EXPECT_EQ(attribute(staying, "posinset"), "1011");

    // What was held answers as gone, and has no place any more.
    EXPECT_TRUE(has(leaving, ATK_STATE_DEFUNCT));
    EXPECT_EQ(atk_object_get_parent(leaving), nullptr);
    EXPECT_EQ(atk_object_get_index_in_parent(leaving), -1);
    g_object_unref(leaving);

    // Ticking row 1010 done with done tasks hidden: it leaves from the
    // middle and the next row below comes into view.
    AtkObject* below = object(keys::row(1011));
    Window w = with_rows(1001, 31, 999999);
    w.rows.erase(w.rows.begin() + 9);
    show(w);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:defunct=1 Mark Task 1010 done",
                                          "children-changed:remove Tasks 9 Task 1010, due 5/3/2025",
                                          "state-change:defunct=1 Task 1010, due 5/3/2025",
                                          "children-changed:add Tasks 29 Task 1031, due 5/3/2025",
                                          "children-changed:add Task 1031, due 5/3/2025 0 Mark Task 1031 done"));
    EXPECT_EQ(tree.find(keys::row(1011)), below);
}

// Orca 47 drops a showing event it has not yet taken once a later one of the
// same object is queued: the notification that said a message is never
// hidden before the next message, it only leaves the tree.
TEST_F(Access, ANewRowIsAnnouncedOnce)
{
    show(with_rows(0, 1, 1));
    a11y::Snapshot next = snapshot(with_rows(0, 2, 2));
    next.announcements.push_back("Added Task 1, due 5/3/2025");
    heard.take();
    tree.publish(next);
    const auto lines = heard.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "state-change:showing=1 Added Task 1, due 5/3/2025"), lines.end());

    // The notification that said it is there, then out of the tree, still
    // showing.
    AtkObject* frame = object(keys::frame);
    const int children = atk_object_get_n_accessible_children(frame);
    AtkObject* announcer = atk_object_ref_accessible_child(frame, children - 1);
    EXPECT_EQ(atk_object_get_role(announcer), ATK_ROLE_NOTIFICATION);
    EXPECT_TRUE(has(announcer, ATK_STATE_SHOWING));
    show(with_rows(0, 2, 2));
    EXPECT_TRUE(has(announcer, ATK_STATE_SHOWING));
    EXPECT_EQ(atk_object_get_n_accessible_children(frame), children - 1);
    EXPECT_EQ(atk_object_get_parent(announcer), nullptr);
    const std::string gone =
        "children-changed:remove Chorely " + std::to_string(children - 1) + " Added Task 1, due 5/3/2025";
    EXPECT_THAT(heard.take(), ElementsAre(gone));
    show(with_rows(0, 2, 2));
    EXPECT_THAT(heard.take(), IsEmpty());

    // The next message: the same notification back in the tree, shown anew.
    next = snapshot(with_rows(0, 2, 2));
    next.announcements.push_back("Marked Task 0 done");
    tree.publish(next);
    EXPECT_THAT(heard.take(),
                ElementsAre("state-change:showing=0 Added Task 1, due 5/3/2025", "name Marked Task 0 done",
                            "children-changed:add Chorely " + std::to_string(children - 1) + " Marked Task 0 done",
                            "state-change:showing=1 Marked Task 0 done"));
    EXPECT_EQ(atk_object_get_parent(announcer), frame);
    g_object_unref(announcer);
}

TEST_F(Access, TheToggleIsRenamedInPlace)
{
    show(Window{});
    AtkObject* toggle = object(keys::toggle);
    heard.take();

    Window w;
    w.show_done = true;
    show(w);
    EXPECT_EQ(tree.find(keys::toggle), toggle);
    EXPECT_EQ(name(toggle), "Hide done");
    EXPECT_THAT(heard.take(), ElementsAre("name Hide done"));
}

// A field's context menu: a menu of items, each saying whether it can be
// used now, and the focus moving along them as the arrows move.
TEST_F(Access, AMenuSaysWhichItemsCanBeUsedAndFocusMovesAlongThem)
{
    Window w;
    w.focus = keys::title;
    show(w);
    w.menu = {{"Undo", false}, {"Redo", false}, {"Cut", true}, {"Copy", true}};
    w.focus = keys::menu_item(keys::title, 2);
    heard.take();
    show(w);
    AtkObject* menu = object(keys::menu(keys::title));
    EXPECT_EQ(atk_object_get_role(menu), ATK_ROLE_MENU);
    EXPECT_THAT(child_names(menu), ElementsAre("Undo", "Redo", "Cut", "Copy"));
    AtkObject* undo = object(keys::menu_item(keys::title, 0));
    AtkObject* cut = object(keys::menu_item(keys::title, 2));
    EXPECT_EQ(atk_object_get_role(cut), ATK_ROLE_MENU_ITEM);
    for (const AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE}) {
        EXPECT_FALSE(has(undo, state)) << atk_state_type_get_name(state);
        EXPECT_TRUE(has(cut, state)) << atk_state_type_get_name(state);
    }
    EXPECT_TRUE(has(cut, ATK_STATE_FOCUSED));
    EXPECT_GE(heard.find("focus Cut"), 0);

    w.focus = keys::menu_item(keys::title, 3);
    heard.take();
    show(w);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:focused=0 Cut", "state-change:focused=1 Copy", "focus Copy"));

    w.menu[0].second = true; // something to undo now
    show(w);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:enabled=1 Undo", "state-change:sensitive=1 Undo"));
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(undo), 0));
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(object(keys::menu_item(keys::title, 1))), 0)) << "greyed";
}

// Orca speaks a notification as it starts showing: the error line, whether
// it comes into the tree showing or a kept one is shown again.
TEST_F(Access, TheErrorLineShowsAndHides)
{
    show(Window{});
    heard.take();
    Window w;
    w.error = true;
    show(w);
    EXPECT_THAT(heard.take(), ElementsAre("children-changed:add Chorely 6 Error type of date!",
                                          "state-change:showing=1 Error type of date!"));
    AtkObject* error = object(keys::error);
    EXPECT_EQ(atk_object_get_role(error), ATK_ROLE_NOTIFICATION);
    EXPECT_TRUE(has(error, ATK_STATE_SHOWING));

    a11y::Snapshot hidden = snapshot(w);
    for (a11y::Record& record : hidden.records) {
        if (record.key == keys::error) {
            record.states &= ~a11y::showing;
        }
    }
    tree.publish(hidden);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:showing=0 Error type of date!"));
    EXPECT_FALSE(has(error, ATK_STATE_SHOWING));
    tree.publish(snapshot(w));
    EXPECT_THAT(heard.take(), ElementsAre("state-change:showing=1 Error type of date!"));

    show(Window{});
    EXPECT_THAT(heard.take(), ElementsAre("children-changed:remove Chorely 6 Error type of date!",
                                          "state-change:defunct=1 Error type of date!"));
}

// Tab from the title into the day field, then a key: the screen reader must
// know where it is before it hears what was typed there.
TEST_F(Access, FocusMovesBeforeTheTextAndCaretOfTheFieldItReaches)
{
    Window w;
    w.focus = keys::title;
    w.title = "Buy milk";
    w.caret = 8;
    show(w);
    heard.take();

    w.focus = keys::day;
    w.day = "5";
    w.caret = 1;
    show(w);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:focused=0 Title", "state-change:focused=1 Day", "focus Day",
                                          "text-insert Day 0 5", "caret Day 1"));
    EXPECT_FALSE(has(object(keys::title), ATK_STATE_FOCUSED));
    EXPECT_TRUE(has(object(keys::day), ATK_STATE_FOCUSED));

    // Escape leaves the fields: the focus goes nowhere.
    w.focus = a11y::no_key;
    show(w);
    EXPECT_THAT(heard.take(), ElementsAre("state-change:focused=0 Day"));
}

// Offsets count characters, not bytes: "ö" is two bytes in UTF-8.
TEST_F(Access, TypingIsToldInCharacters)
{
    const struct {
        const char* before;
        const char* after;
        int caret;
        std::vector<std::string> heard;
    } cases[] = {
        {"", "Köln", 4, {"text-insert Title 0 Köln", "caret Title 4"}},
        {"Köln", "Kön", 2, {"text-remove Title 2 l", "caret Title 2"}},
        {"Kön", "Kö?n", 3, {"text-insert Title 2 ?", "caret Title 3"}},
        {"Kö?n", "Küche", 5, {"text-remove Title 1 ö?n", "text-insert Title 1 üche", "caret Title 5"}},
        {"Küche", "", 0, {"text-remove Title 0 Küche", "caret Title 0"}},
    };
    Window w;
    w.focus = keys::title;
    show(w);
    AtkText* text = ATK_TEXT(object(keys::title));
    for (const auto& c : cases) {
        w.title = c.before;
        w.caret = c.caret == 0 ? 1 : 0; // the caret moves on each step
        show(w);
        heard.take();
        w.title = c.after;
        w.caret = c.caret;
        show(w);
        EXPECT_EQ(heard.take(), c.heard) << c.before << " -> " << c.after;
        EXPECT_EQ(atk_text_get_character_count(text), g_utf8_strlen(c.after, -1));
        EXPECT_EQ(atk_text_get_caret_offset(text), c.caret);
    }

    w.title = "Buy fresh milk";
    show(w);
    gchar* all = atk_text_get_text(text, 0, -1);
    EXPECT_STREQ(all, "Buy fresh milk");
    g_free(all);
    int start = 0;
    int end = 0;
    gchar* word = atk_text_get_string_at_offset(text, 6, ATK_TEXT_GRANULARITY_WORD, &start, &end);
    EXPECT_STREQ(word, "fresh ");
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 10);
    g_free(word);
    EXPECT_EQ(atk_text_get_character_at_offset(text, 4), static_cast<gunichar>('f'));
}

// A selection is read in characters, whatever their bytes ("ö" two, the
// emoji four, each Hebrew letter two), with the caret at one of its ends;
// each change is told once, after the caret, and an empty selection is none
// wherever its ends are.
TEST_F(Access, TheSelectionIsToldInCharactersOnceEachChange)
{
    const char* all = "K\u00F6ln \U0001F95B \u05D7\u05DC\u05D1";
    const char* emoji_on = "\U0001F95B \u05D7\u05DC\u05D1";
    const char* hebrew = "\u05D7\u05DC\u05D1";
    const struct {
        const char* step;
        int caret;
        std::pair<int, int> selection;
        const char* selected; // none: nothing
        std::vector<std::string> heard;
    } steps[] = {
        {"caret at the end, nothing selected", 10, {0, 0}, nullptr, {"caret Title 10"}},
        {"the Hebrew selected", 7, {7, 10}, hebrew, {"caret Title 7", "selection Title 7 10 " + std::string(hebrew)}},
        {"grown over the emoji",
         5,
         {5, 10},
         emoji_on,
         {"caret Title 5", "selection Title 5 10 " + std::string(emoji_on)}},
        {"all of it", 10, {0, 10}, all, {"caret Title 10", "selection Title 0 10 " + std::string(all)}},
        {"all of it, again", 10, {0, 10}, all, {}},
        {"cleared", 10, {10, 10}, nullptr, {"selection Title none"}},
        {"the caret moves with nothing selected", 2, {2, 2}, nullptr, {"caret Title 2"}},
    };
    Window w;
    w.focus = keys::title;
    w.title = all;
    show(w);
    heard.take();
    AtkText* text = ATK_TEXT(object(keys::title));
    for (const auto& s : steps) {
        w.caret = s.caret;
        w.selection = s.selection;
        show(w);
        EXPECT_EQ(heard.take(), s.heard) << s.step;
        EXPECT_EQ(atk_text_get_caret_offset(text), s.caret) << s.step;
        EXPECT_EQ(atk_text_get_n_selections(text), s.selected ? 1 : 0) << s.step;
        int start = -1;
        int end = -1;
        gchar* got = atk_text_get_selection(text, 0, &start, &end);
        EXPECT_EQ(std::pair(start, end), s.selected ? s.selection : std::pair(0, 0)) << s.step;
        EXPECT_STREQ(got, s.selected) << s.step;
        g_free(got);
    }
    int start = -1;
    int end = -1;
    w.selection = {0, 4};
    show(w);
    EXPECT_EQ(atk_text_get_selection(text, 1, &start, &end), nullptr) << "one selection at most";
    EXPECT_EQ(std::pair(start, end), std::pair(0, 0));
}

TEST_F(Access, ExtentsAreOnTheScreenAndScaleWithTheContent)
{
    const struct {
        float scale;
        AtkCoordType coords;
        int x, y, width, height;
    } cases[] = {
        {1, ATK_XY_SCREEN, 100 + 8, 50 + 40, 40, 24},
        {1, ATK_XY_WINDOW, 8, 40, 40, 24},
        {2, ATK_XY_SCREEN, 100 + 16, 50 + 80, 80, 48},
        {2, ATK_XY_WINDOW, 16, 80, 80, 48},
    };
    show(with_rows(0, 1, 1));
    for (const auto& c : cases) {
        tree.set_window_place({100, 50, c.scale});
        int x = 0, y = 0, width = 0, height = 0;
        atk_component_get_extents(ATK_COMPONENT(object(keys::add)), &x, &y, &width, &height, c.coords);
        EXPECT_EQ((std::vector{x, y, width, height}), (std::vector{c.x, c.y, c.width, c.height}))
            << "scale " << c.scale << " coords " << c.coords;
    }
    // Within the row, the check mark is where it was drawn.
    tree.set_window_place({100, 50, 2});
    int x = 0, y = 0, width = 0, height = 0;
    atk_component_get_extents(ATK_COMPONENT(object(keys::check(0))), &x, &y, &width, &height, ATK_XY_PARENT);
    EXPECT_EQ((std::vector{x, y, width, height}), (std::vector{2 * (760 - 8), 0, 40, 40}));
    EXPECT_TRUE(atk_component_contains(ATK_COMPONENT(object(keys::add)), 100 + 20, 50 + 90, ATK_XY_SCREEN));
}

} // namespace

namespace {

// A screen reader snoops keys through the bridge: what it consumes, such as
// its own commands, the program must not act on.
TEST(KeyEvents, ReachEveryListenerAndSayWhetherOneConsumedThem)
{
    a11y::install_util();
    constexpr guint insert = 0xff63;
    std::vector<guint> heard;
    const auto snoop = [](AtkKeyEventStruct* event, gpointer data) -> gint {
        static_cast<std::vector<guint>*>(data)->push_back(event->keyval);
        return event->keyval == insert;
    };
    const guint id = atk_add_key_event_listener(snoop, &heard);
    ASSERT_NE(id, 0u);

    AtkKeyEventStruct event{};
    event.type = ATK_KEY_EVENT_PRESS;
    event.keyval = insert;
    EXPECT_TRUE(a11y::forward_key_event(event));
    event.keyval = 'a';
    EXPECT_FALSE(a11y::forward_key_event(event));
    EXPECT_EQ(heard, (std::vector<guint>{insert, 'a'}));

    atk_remove_key_event_listener(id);
    event.keyval = insert;
    EXPECT_FALSE(a11y::forward_key_event(event));
    EXPECT_EQ(heard.size(), 2u);
}

// Listeners get a key as the window reported it: press or release, the
// keysym, the modifiers, the hardware code, the text and the time.
TEST(KeyEvents, ReachListenersAsTheWindowReportedThem)
{
    a11y::install_util();
    struct Heard {
        gint type;
        guint state;
        guint keyval;
        std::string text;
        guint16 keycode;
        guint32 timestamp;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    const auto snoop = [](AtkKeyEventStruct* event, gpointer data) -> gint {
        static_cast<std::vector<Heard>*>(data)->push_back(
            {event->type, event->state, event->keyval,
             std::string(event->string, static_cast<std::size_t>(event->length)), event->keycode, event->timestamp});
        return FALSE;
    };
    const guint id = atk_add_key_event_listener(snoop, &heard);
    ASSERT_NE(id, 0u);

    EXPECT_FALSE(a11y::forward_key(
        {.press = true, .keysym = 0xff63, .keycode = 118, .modifiers = 4, .text = "Insert", .time_ms = 1234}));
    EXPECT_FALSE(a11y::forward_key({.press = false, .keysym = 'a', .keycode = 38, .text = "a", .time_ms = 1240}));
    atk_remove_key_event_listener(id);

    EXPECT_EQ(heard, (std::vector<Heard>{{ATK_KEY_EVENT_PRESS, 4, 0xff63, "Insert", 118, 1234},
                                         {ATK_KEY_EVENT_RELEASE, 0, 'a', "a", 38, 1240}}));
}

TEST(GlobalListeners, OnlyKnownSignalsOfKnownTypesAreHeard)
{
    a11y::install_util();
    const auto ignore = [](GSignalInvocationHint*, guint, const GValue*, gpointer) -> gboolean { return TRUE; };
    for (const char* unknown : {"window:create", "Gtk:NoSuchType:state-change", "Gtk:AtkObject:no-such-signal"}) {
        EXPECT_EQ(atk_add_global_event_listener(ignore, unknown), 0u) << unknown;
    }
    const guint id = atk_add_global_event_listener(ignore, "Gtk:AtkObject:state-change");
    EXPECT_NE(id, 0u);
    atk_remove_global_event_listener(id);
}

} // namespace

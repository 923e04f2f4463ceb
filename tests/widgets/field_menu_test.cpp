// A field's context menu, used from the mouse and from the keyboard, seen
// on screen and by assistive technology: what each item does, which are
// greyed, how it closes, and that it stays inside the window.
#include <atk/atk.h>
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <string>
#include <vector>

#include "access/tree.hpp"
#include "support/accessible_form.hpp"
#include "widgets/access_keys.hpp"
#include "widgets/fields_form.hpp"

namespace {

namespace keys = access_keys;

const char* const item_names[] = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
enum Item { undo, redo, cut, copy, paste, delete_selection, select_all };

class FieldMenu : public Accessible<FieldsTest> {
  protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        ui.frame(); // the title takes the focus asked for in the first frame
    }

    // The menu shows once it has measured itself, a frame after it opens.
    void right_click(ImVec2 where)
    {
        ui.click_at(where, 1);
        ui.frame();
    }
    void keys_open(unsigned keysym, unsigned modifiers)
    {
        ui.press_keysym(keysym, modifiers);
        ui.frame();
    }
    bool menu_shows() { return ui.shows("Select All"); }
    // An item clicked; the menu goes in the frame after.
    void choose(const char* name)
    {
        ui.click(name);
        ui.frame();
    }

    AtkObject* item(Item which) { return tree.find(keys::menu_item(form_keys::title, which)); }

    // The items that can be used now, as assistive technology sees them.
    std::vector<std::string> usable()
    {
        std::vector<std::string> names;
        for (int i = undo; i <= select_all; ++i) {
            AtkObject* object = item(static_cast<Item>(i));
            if (object != nullptr && has(object, ATK_STATE_ENABLED) && has(object, ATK_STATE_SENSITIVE)) {
                names.emplace_back(atk_object_get_name(object));
            }
        }
        return names;
    }

    std::string focused_name()
    {
        for (int i = undo; i <= select_all; ++i) {
            AtkObject* object = item(static_cast<Item>(i));
            if (object != nullptr && has(object, ATK_STATE_FOCUSED)) {
                return atk_object_get_name(object);
            }
        }
        return {};
    }
};

// From the mouse: Select All, then Copy, each a click on its item.
TEST_F(FieldMenu, FromTheMouseSelectAllThenCopy)
{
    ui.type("Buy milk");
    const ImVec2 field = top("Buy milk").center();
    right_click(field);
    ASSERT_TRUE(menu_shows());
    for (const char* name : item_names) {
        EXPECT_TRUE(ui.shows(name)) << name;
    }
    choose("Select All");
    EXPECT_FALSE(menu_shows());
    right_click(field);
    choose("Copy");
    EXPECT_EQ(ui.clipboards.clipboard, "Buy milk");
    EXPECT_EQ(ui.clipboards.primary, "Buy milk");
    ui.type("Tea"); // the field kept the keyboard, its text selected
    EXPECT_EQ(app.title, "Tea");
}

// Greyed where an item would do nothing: Paste with nothing on the
// clipboard, Undo before any edit, the selection's items without one.
TEST_F(FieldMenu, ItemsThatWouldDoNothingAreGreyed)
{
    right_click(top("Add a title").center());
    ASSERT_TRUE(menu_shows());
    EXPECT_EQ(usable(), std::vector<std::string>{});
    ui.press(ImGuiKey_Escape);

    ui.clipboards.clipboard = "x";
    ui.type("ab");
    ui.press(ImGuiKey_LeftArrow, true);
    right_click(top("ab").center());
    EXPECT_EQ(usable(), (std::vector<std::string>{"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    choose("Undo");
    right_click(top("Add a title").center());
    EXPECT_EQ(usable(), (std::vector<std::string>{"Redo", "Paste"}));
    choose("Copy"); // greyed: nothing happens, the menu stays
    EXPECT_TRUE(menu_shows());
    EXPECT_EQ(ui.clipboards.clipboard, "x");
}

// From the keyboard, with Shift+F10 or the Menu key: the first item that
// does something is picked, the arrows move along the items (focus moves
// with them for a screen reader), Enter carries one out, its letter too,
// and Escape closes the menu, the field keeping the keyboard.
TEST_F(FieldMenu, FromTheKeyboard)
{
    ui.type("alpha beta");
    keys_open(keysym::f10, modifier::shift);
    ASSERT_TRUE(menu_shows());
    EXPECT_EQ(focused_name(), "Undo");
    ui.press(ImGuiKey_DownArrow); // Redo is greyed: passed over
    EXPECT_EQ(focused_name(), "Select All");
    ui.press(ImGuiKey_Enter);
    EXPECT_FALSE(menu_shows());

    keys_open(keysym::menu, 0);
    ASSERT_TRUE(menu_shows());
    ui.press_keysym('c'); // Copy, by its letter; the menu goes in the frame after
    ui.frame();
    EXPECT_FALSE(menu_shows());
    EXPECT_EQ(ui.clipboards.clipboard, "alpha beta");

    keys_open(keysym::menu, 0);
    ui.press(ImGuiKey_Escape);
    EXPECT_FALSE(menu_shows());
    ui.type("!");
    EXPECT_EQ(app.title, "!") << "still in the field, the text still selected";
}

// A click outside the menu closes it and does nothing else: not the button
// under it, nor another field.
TEST_F(FieldMenu, AClickOutsideOnlyClosesIt)
{
    ui.type("Tea");
    const ImVec2 right_end{780, top("Tea").center().y}; // the menu opens to its left, clear of the rest
    right_click(right_end);
    ASSERT_TRUE(menu_shows());
    ui.click("Add");
    ui.frame();
    EXPECT_FALSE(menu_shows());
    EXPECT_EQ(app.submitted, 0);
    right_click(right_end);
    ASSERT_TRUE(menu_shows());
    ui.click_at(top("dd").center());
    ui.frame();
    EXPECT_FALSE(menu_shows());
    ui.type("!");
    EXPECT_EQ(app.title, "Tea!");
    EXPECT_EQ(app.date.dd, "");
}

// The window losing the desktop's focus (a click in another program) closes
// the menu and does nothing else; the field has the keyboard back.
TEST_F(FieldMenu, ClosesWhenTheWindowLosesTheFocus)
{
    ui.type("Tea");
    right_click(top("Tea").center());
    ASSERT_TRUE(menu_shows());
    ui.window_focused = false;
    ui.frame();
    ui.frame();
    EXPECT_FALSE(menu_shows());
    ui.window_focused = true;
    ui.type("!");
    EXPECT_EQ(app.title, "Tea!");
}

// Opened near the window's right and bottom edges, in the smallest window,
// the menu flips to fit inside it, whole.
TEST(FieldMenuPlace, StaysInsideTheSmallestWindow)
{
    FieldsForm app;
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        HeadlessUi ui(app, {360 * scale, 240 * scale}, scale);
        ui.frame();
        ui.frame();
        const ScreenText hint = *ui.find("Add a title");
        ui.click_at({(360 - 16) * scale, hint.center().y}, 1); // the title field's right end
        ui.frame();
        for (const char* name : item_names) {
            const auto shown = ui.find(name);
            ASSERT_TRUE(shown) << name;
            EXPECT_GE(shown->min.x, 0) << name;
            EXPECT_LE(shown->max.x, 360 * scale) << name;
            EXPECT_GE(shown->min.y, 0) << name;
            EXPECT_LE(shown->max.y, 240 * scale) << name;
        }
        ui.press(ImGuiKey_Escape);
    }
}

// Assistive technology sees a menu of menu items, can press one, and hears
// the menu go.
TEST_F(FieldMenu, AssistiveTechnologySeesAMenuOfItems)
{
    ui.type("Tea");
    right_click(top("Tea").center());
    AtkObject* menu = tree.find(keys::menu(form_keys::title));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(atk_object_get_role(menu), ATK_ROLE_MENU);
    ASSERT_EQ(atk_object_get_n_accessible_children(menu), 7);
    for (int i = undo; i <= select_all; ++i) {
        AtkObject* object = item(static_cast<Item>(i));
        EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_MENU_ITEM);
        EXPECT_STREQ(atk_object_get_name(object), item_names[i]);
    }
    EXPECT_TRUE(has(menu, ATK_STATE_FOCUSED)) << "opened by the mouse, no item picked";
    ui.press(ImGuiKey_DownArrow);
    EXPECT_EQ(focused_name(), "Undo") << "the first Down picks the first item";
    ui.press(ImGuiKey_UpArrow);
    ui.frame();
    EXPECT_EQ(focused_name(), "Select All") << "and round from the first to the last";
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(item(redo)), 0)) << "greyed";
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(item(select_all)), 0));
    ui.frame();
    ui.frame();
    EXPECT_EQ(tree.find(keys::menu(form_keys::title)), nullptr);
    ui.type("x");
    EXPECT_EQ(app.title, "x");
}

} // namespace

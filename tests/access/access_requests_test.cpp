// What assistive technology asks of the tree is queued, never carried out
// at once: the next frame does it as a person's click or keystroke would.

#include <atk/atk.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "access/tree.hpp"
#include "access/window_records.hpp"

namespace {

using namespace window_records;
using Kind = a11y::Request::Kind;

class Requests : public ::testing::Test {
  protected:
    a11y::Tree tree;

    Requests() { tree.publish(snapshot(with_rows())); }

    static Window with_rows()
    {
        Window w;
        w.rows = rows(0, 3);
        w.all_rows = 3;
        w.title = "Buy";
        return w;
    }

    AtkObject* object(a11y::Key key) { return tree.find(key); }
};

// A hundred presses of Add before the next frame are a hundred tasks.
TEST_F(Requests, EveryPressIsKept)
{
    AtkAction* add = ATK_ACTION(object(keys::add));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(atk_action_do_action(add, 0));
    }
    const auto requests = tree.take_requests();
    ASSERT_EQ(requests.size(), 100u);
    for (const a11y::Request& request : requests) {
        EXPECT_EQ(request.key, keys::add);
        EXPECT_EQ(request.kind, Kind::press);
    }
    EXPECT_TRUE(tree.take_requests().empty());
    EXPECT_FALSE(atk_action_do_action(add, 1)); // there is one action only
}

// A row can go between a request and the frame that would carry it out, or
// before the request is even made.
TEST_F(Requests, ARequestOnAVanishedRowFailsCleanly)
{
    AtkObject* check = object(keys::check(1));
    g_object_ref(check);
    ASSERT_TRUE(atk_action_do_action(ATK_ACTION(check), 0));
    ASSERT_TRUE(atk_action_do_action(ATK_ACTION(object(keys::check(2))), 0));

    Window w = with_rows();
    w.rows.erase(w.rows.begin() + 1);
    tree.publish(snapshot(w));

    const auto requests = tree.take_requests();
    ASSERT_EQ(requests.size(), 1u); // the vanished row's press is dropped
    EXPECT_EQ(requests[0].key, keys::check(2));

    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(check), 0));
    EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(check)));
    EXPECT_TRUE(tree.take_requests().empty());
    g_object_unref(check);
}

TEST_F(Requests, EditsOfAnEntryAreQueuedWholeOrRefused)
{
    AtkObject* title = object(keys::title);
    AtkEditableText* editable = ATK_EDITABLE_TEXT(title);

    const std::string long_text(100000, 'x');
    atk_editable_text_set_text_contents(editable, long_text.c_str());
    atk_editable_text_set_text_contents(editable, "Bad \xff\xfe text"); // not UTF-8
    atk_editable_text_set_text_contents(editable, "cut \xe2\x82");      // a cut character
    int position = 3;
    atk_editable_text_insert_text(editable, " fresh \xc3\xb6 and more", 9, &position); // " fresh ö"
    EXPECT_EQ(position, 3 + 8);
    int refused_at = 0;
    atk_editable_text_insert_text(editable, "\xc3", 1, &refused_at);
    EXPECT_EQ(refused_at, 0);
    atk_editable_text_delete_text(editable, 0, 2);
    EXPECT_TRUE(atk_text_set_caret_offset(ATK_TEXT(title), 2));
    EXPECT_FALSE(atk_text_set_caret_offset(ATK_TEXT(title), 4)); // past "Buy"
    EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(title)));
    EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(object(keys::row(0))))); // rows take no focus

    const auto requests = tree.take_requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].kind, Kind::set_text);
    EXPECT_EQ(requests[0].text, long_text);
    EXPECT_EQ(requests[1].kind, Kind::insert_text);
    EXPECT_EQ(requests[1].text, " fresh \xc3\xb6");
    EXPECT_EQ(requests[1].offset, 3);
    EXPECT_EQ(requests[2].kind, Kind::delete_text);
    EXPECT_EQ(requests[2].offset, 0);
    EXPECT_EQ(requests[2].end, 2);
    EXPECT_EQ(requests[3].kind, Kind::set_caret);
    EXPECT_EQ(requests[3].offset, 2);
    EXPECT_EQ(requests[4].kind, Kind::focus);
    for (const auto& request : requests) {
        EXPECT_EQ(request.key, keys::title);
    }
}

// As GTK's entry takes them: a selection is added where there is none, the
// one there is moved or taken away (the caret staying), and offsets outside
// the text are refused rather than clamped by the field. "Köln" is four
// characters in five bytes.
TEST_F(Requests, SelectionsOfAnEntryAreQueuedAsGtksEntryTakesThem)
{
    enum class Asked { add, set, remove };
    const struct {
        const char* name;
        std::pair<int, int> selected; // before: [start, end)
        Asked asked;
        int selection; // which one, for set and remove
        int start, end;
        bool accepted;
        std::pair<int, int> queued; // offset, end
    } cases[] = {
        {"added where there is none", {0, 0}, Asked::add, 0, 1, 4, true, {1, 4}},
        {"added backwards, the caret at its start", {0, 0}, Asked::add, 0, 4, 1, true, {4, 1}},
        {"added past the text", {0, 0}, Asked::add, 0, 1, 5, false, {}},
        {"added before it", {0, 0}, Asked::add, 0, -1, 2, false, {}},
        {"added over one there is", {1, 3}, Asked::add, 0, 0, 4, false, {}},
        {"moved", {1, 3}, Asked::set, 0, 0, 2, true, {0, 2}},
        {"moved where there is none", {0, 0}, Asked::set, 0, 0, 2, false, {}},
        {"a second one moved", {1, 3}, Asked::set, 1, 0, 2, false, {}},
        {"taken away", {1, 3}, Asked::remove, 0, 0, 0, true, {3, 3}},
        {"taken away where there is none", {0, 0}, Asked::remove, 0, 0, 0, false, {}},
    };
    for (const auto& c : cases) {
        Window w = with_rows();
        w.title = "K\u00F6ln";
        w.focus = keys::title;
        w.selection = c.selected;
        w.caret = c.selected.second;
        tree.publish(snapshot(w));
        AtkText* title = ATK_TEXT(object(keys::title));
        const gboolean accepted = c.asked == Asked::add   ? atk_text_add_selection(title, c.start, c.end)
                                  : c.asked == Asked::set ? atk_text_set_selection(title, c.selection, c.start, c.end)
                                                          : atk_text_remove_selection(title, c.selection);
        EXPECT_EQ(accepted != FALSE, c.accepted) << c.name;
        const auto requests = tree.take_requests();
        ASSERT_EQ(requests.size(), c.accepted ? 1u : 0u) << c.name;
        if (c.accepted) {
            EXPECT_EQ(requests[0].key, keys::title);
            EXPECT_EQ(requests[0].kind, Kind::select) << c.name;
            EXPECT_EQ(std::pair(requests[0].offset, requests[0].end), c.queued) << c.name;
        }
    }
}

// Reading goes on from the last snapshot even while the tree is torn down
// around a client that holds an object.
TEST(RequestsAfterTheTree, AnObjectOutlivingItsTreeAnswersAsGone)
{
    AtkObject* add = nullptr;
    {
        a11y::Tree tree;
        tree.publish(snapshot(Window{}));
        add = tree.find(keys::add);
        g_object_ref(add);
    }
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(add), 0));
    AtkStateSet* set = atk_object_ref_state_set(add);
    EXPECT_TRUE(atk_state_set_contains_state(set, ATK_STATE_DEFUNCT));
    g_object_unref(set);
    EXPECT_EQ(atk_object_get_parent(add), nullptr);
    g_object_unref(add);
}

} // namespace

// Undo and redo in a field: which edits make one step, and what each undo
// and redo brings back (the text, the caret and the selection), through the
// same keys and typing a person uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/field_editor.hpp"
#include "field/field_keys.hpp"
#include "keys/keysyms.hpp"

namespace {

// One thing done to the field, as plain data for the tables below. The kind decides which members
// count: keysym and modifiers only for key, offset and count only for deleted_around, text for the
// rest.
struct Action {
    enum class Kind { type, commit, key, paste, changed_elsewhere, deleted_around };
    Kind kind;
    std::string text;
    unsigned keysym = 0;
    unsigned modifiers = 0;
    int offset = 0; // of deleted_around: characters from the caret, and how many
    int count = 0;
};

Action typed(std::string text)
{
    return {Action::Kind::type, std::move(text)};
}
Action committed(std::string text)
{
    return {Action::Kind::commit, std::move(text)};
}
Action key(unsigned keysym, unsigned modifiers = 0)
{
    return {Action::Kind::key, {}, keysym, modifiers};
}
Action ctrl(unsigned keysym)
{
    // A Latin letter can be passed as a character, as in ctrl('z'), because X keysyms for these
    // letters have the same values as their character codes.
    return key(keysym, modifier::control);
}
Action pasted(std::string text)
{
    return {Action::Kind::paste, std::move(text)};
}
// A screen reader sets the whole text.
Action set_elsewhere(std::string text)
{
    return {Action::Kind::changed_elsewhere, std::move(text)};
}

// An input method deletes characters around the caret.
Action deleted_around(int offset, int count)
{
    return {Action::Kind::deleted_around, {}, 0, 0, offset, count};
}

// Typing a word a key at a time, as a keyboard sends it.
std::vector<Action> keys_typing(const std::string& word)
{
    std::vector<Action> actions;
    // Goes byte by byte, so the word has to be ASCII; a longer character would be split over
    // several actions.
    for (const char c : word) {
        actions.push_back(typed(std::string(1, c)));
    }
    return actions;
}

std::vector<Action> operator+(std::vector<Action> a, const std::vector<Action>& b)
{
    // The left side was taken by value, so it can be extended and handed back, which lets a table
    // entry chain several pieces.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct State {
    std::string text;
    // Caret and anchor are byte offsets, and the selection lies between them. In "buy milk" with
    // caret 8 and anchor 4 "milk" is selected; when they are equal nothing is.
    std::uint32_t caret = 0;
    std::uint32_t anchor = 0;
    // Compares all three members, so a step that restores the text but misplaces the caret or
    // loses the selection fails.
    bool operator==(const State&) const = default;
};

// GoogleTest finds this by the argument's type and uses it in failure messages.
void PrintTo(const State& s, std::ostream* os)
{
    *os << '"' << s.text << "\" caret " << s.caret << " anchor " << s.anchor;
}

struct UndoCase {
    const char* name;
    State start; // the text as the field got it, and the selection then
    std::vector<Action> actions;
    // Needs at least one entry and has to reach the oldest step, because the test presses the key
    // once more and expects the last entry again.
    std::vector<State> undos; // after each Control+Z, until there is nothing left
    // A redo shows the caret as the edit left it, an undo as it was before the edit, so the same
    // text can appear here with another caret. In a_caret_move_ends_a_run "ab" comes back with
    // caret 1 on undo, since Left came before the "c", and with caret 2 on redo.
    std::vector<State> redos; // then after each Control+Shift+Z
};

void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.name;
}

// The arrows step through the text in its own order here: the titles are
// all left to right.
const ShownLine logical_line{[](std::uint32_t at, bool right) { return right ? at + 1 : at - 1; }, false};

// A text with its editor, driven by actions. The editor changes text_ directly, so state() can
// read the result from there.
class Field {
  public:
    explicit Field(const State& start) : text_(start.text)
    {
        editor_.attach(text_);
        // The anchor is placed first and the caret then extends from it; the other way round the
        // two ends would be swapped.
        editor_.place(start.anchor);
        editor_.place(start.caret, true);
    }

    void act(const Action& action)
    {
        // Attached again before every action; an unchanged text must not end a run or add a step,
        // or a typed word would not undo as one.
        editor_.attach(text_);
        switch (action.kind) {
        case Action::Kind::type:
            type_text(editor_, action.text);
            break;
        case Action::Kind::commit:
            // The third argument marks the text as an input method's commit, which makes it a step
            // of its own instead of part of a typing run.
            type_text(editor_, action.text, true);
            break;
        case Action::Kind::key:
            field_key(editor_, {.keysym = action.keysym, .modifiers = action.modifiers}, logical_line);
            break;
        case Action::Kind::paste:
            editor_.insert(action.text);
            break;
        case Action::Kind::changed_elsewhere:
            text_ = action.text;
            // The editor still knows the old text from the attach above, so this one shows it a
            // change it did not make. The history has to take that as a step, with undo bringing
            // the old text back.
            editor_.attach(text_);
            break;
        case Action::Kind::deleted_around:
            // For "abc" with the caret at 3, offset -2 and count 2 take "bc" and leave the caret
            // at 1.
            delete_around(editor_, action.offset, action.count);
            break;
        }
    }

    State state() const { return {text_, editor_.caret(), editor_.anchor()}; }
    FieldEditor& editor() { return editor_; }

  private:
    std::string text_;
    FieldEditor editor_;
};

// Typing "buy milk" makes two steps, "buy" and " milk", since a space after a letter starts a new
// one; in "a  b" the second space joins the first. A run of Delete also breaks at a space, so four
// presses on "ab cd" undo by way of " cd", while a run of Backspace goes across spaces as one
// step. Offsets count bytes: after "a", two Chinese characters of three bytes each put the caret
// at 7, and each Hangul syllable adds three more.
const UndoCase undo_cases[] = {
    {"a_typed_word_is_one_step_a_space_starts_the_next",
     {},
     keys_typing("buy milk"),
     {{"buy", 3, 3}, {"", 0, 0}},
     {{"buy", 3, 3}, {"buy milk", 8, 8}}},
    {"spaces_after_spaces_go_with_the_word_after_them",
     {},
     keys_typing("a  b"),
     {{"a", 1, 1}, {"", 0, 0}},
     {{"a", 1, 1}, {"a  b", 4, 4}}},
    {"typing_over_a_selection_brings_the_selection_back",
     {"buy milk", 8, 4},
     keys_typing("tea"),
     {{"buy milk", 8, 4}},
     {{"buy tea", 7, 7}}},
    {"a_caret_move_ends_a_run",
     {},
     keys_typing("ab") + std::vector{key(keysym::left)} + keys_typing("c"),
     {{"ab", 1, 1}, {"", 0, 0}},
     {{"ab", 2, 2}, {"acb", 2, 2}}},
    {"a_caret_moved_and_back_still_ends_a_run",
     {},
     keys_typing("ab") + std::vector{key(keysym::left), key(keysym::right)} + keys_typing("c"),
     {{"ab", 2, 2}, {"", 0, 0}},
     {{"ab", 2, 2}, {"abc", 3, 3}}},
    {"a_paste_is_a_step_between_runs",
     {},
     keys_typing("a") + std::vector{pasted("XYZ")} + keys_typing("b"),
     {{"aXYZ", 4, 4}, {"a", 1, 1}, {"", 0, 0}},
     {{"a", 1, 1}, {"aXYZ", 4, 4}, {"aXYZb", 5, 5}}},
    {"a_paste_over_a_selection_brings_it_back",
     {"one two", 7, 4},
     {pasted("2"), pasted("!")},
     {{"one 2", 5, 5}, {"one two", 7, 4}},
     {{"one 2", 5, 5}, {"one 2!", 6, 6}}},
    {"each_word_deletion_is_a_step",
     {"buy milk", 8, 8},
     {ctrl(keysym::backspace), key(keysym::home), ctrl(keysym::delete_)},
     {{"buy ", 0, 0}, {"buy milk", 8, 8}},
     {{"buy ", 4, 4}, {" ", 0, 0}}},
    {"a_cut_is_a_step", {"alpha beta", 10, 6}, {ctrl('x')}, {{"alpha beta", 10, 6}}, {{"alpha ", 6, 6}}},
    {"deleting_a_selection_is_a_step",
     {"abc def", 7, 0},
     {key(keysym::delete_), typed("x")},
     {{"", 0, 0}, {"abc def", 7, 0}},
     {{"", 0, 0}, {"x", 1, 1}}},
    {"each_commit_of_an_input_method_is_a_step",
     {},
     keys_typing("a") + std::vector{committed("\u4F60\u597D"), committed("\uD55C"), committed("\uAE00")} +
         keys_typing("b"),
     {{"a\u4F60\u597D\uD55C\uAE00", 13, 13},
      {"a\u4F60\u597D\uD55C", 10, 10},
      {"a\u4F60\u597D", 7, 7},
      {"a", 1, 1},
      {"", 0, 0}},
     {{"a", 1, 1},
      {"a\u4F60\u597D", 7, 7},
      {"a\u4F60\u597D\uD55C", 10, 10},
      {"a\u4F60\u597D\uD55C\uAE00", 13, 13},
      {"a\u4F60\u597D\uD55C\uAE00b", 14, 14}}},
    {"an_input_method_deleting_around_the_caret_is_a_step_that_puts_the_caret_back",
     {"abc", 3, 3},
     {deleted_around(-2, 2), committed("X")},
     {{"a", 1, 1}, {"abc", 3, 3}},
     {{"a", 1, 1}, {"aX", 2, 2}}},
    {"a_run_of_backspace_is_one_step_across_spaces",
     {"abc def", 7, 7},
     {key(keysym::backspace), key(keysym::backspace), key(keysym::backspace), key(keysym::backspace),
      key(keysym::backspace)},
     {{"abc def", 7, 7}},
     {{"ab", 2, 2}}},
    {"a_run_of_delete_is_broken_at_a_space",
     {"ab cd", 0, 0},
     {key(keysym::delete_), key(keysym::delete_), key(keysym::delete_), key(keysym::delete_)},
     {{" cd", 0, 0}, {"ab cd", 0, 0}},
     {{" cd", 0, 0}, {"d", 0, 0}}},
    {"backspace_takes_a_whole_emoji_and_undo_brings_it_back_whole",
     {"a\U0001F468\u200D\U0001F469\u200D\U0001F467", 19, 19},
     {key(keysym::backspace)},
     {{"a\U0001F468\u200D\U0001F469\u200D\U0001F467", 19, 19}},
     {{"a", 1, 1}}},
    {"a_text_set_elsewhere_is_a_step_and_ends_a_run",
     {},
     keys_typing("ab") + std::vector{set_elsewhere("abXY")} + keys_typing("c"),
     {{"abXY", 2, 2}, {"ab", 2, 2}, {"", 0, 0}},
     {{"ab", 2, 2}, {"abXY", 2, 2}, {"abcXY", 3, 3}}},
};

class Undo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(Undo, EachStepComesBackWithItsCaretAndSelection)
{
    const UndoCase& c = GetParam();
    Field field(c.start);
    for (const Action& action : c.actions) {
        field.act(action);
    }
    // Kept before the first undo, as the state the redos have to end in.
    const State done = field.state();
    for (std::size_t i = 0; i < c.undos.size(); ++i) {
        field.act(ctrl('z'));
        EXPECT_EQ(field.state(), c.undos[i]) << "undo " << i + 1;
    }
    // One press more than there are steps has to change nothing.
    field.act(ctrl('z'));
    EXPECT_EQ(field.state(), c.undos.back()) << "nothing more to undo";
    for (std::size_t i = 0; i < c.redos.size(); ++i) {
        // Both of the keys that redo, in turn.
        field.act(i % 2 == 0 ? key('Z', modifier::control | modifier::shift) : ctrl('y'));
        EXPECT_EQ(field.state(), c.redos[i]) << "redo " << i + 1;
    }
    field.act(ctrl('y'));
    EXPECT_EQ(field.state(), done) << "nothing more to redo";
}

INSTANTIATE_TEST_SUITE_P(Steps, Undo, ::testing::ValuesIn(undo_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UndoHistory, AnEditAfterAnUndoLeavesNothingToRedo)
{
    Field field({});
    field.act(typed("a"));
    field.act(ctrl('z'));
    // The new edit discards the undone "a", so the Control+Y after it has nothing to bring back.
    field.act(typed("b"));
    field.act(ctrl('y'));
    EXPECT_EQ(field.state(), (State{"b", 1, 1}));
    EXPECT_FALSE(field.editor().can_redo());
}

// A selection dragged within the field, moved or copied, is one step; it
// comes back selected where it was.
TEST(UndoHistory, ADraggedSelectionIsOneStep)
{
    Field field({"one two three", 7, 4}); // "two" selected
    // The target is an offset in the text before the move. Taking out "two" leaves ten bytes, so
    // the word dropped at the end lies at 10 to 13 and is selected there.
    ASSERT_TRUE(field.editor().drag_selection(13, false));
    EXPECT_EQ(field.state(), (State{"one  threetwo", 13, 10}));
    // With true the selection is copied: the word stays at the end as well, and the new copy at 0
    // to 3 is selected.
    ASSERT_TRUE(field.editor().drag_selection(0, true));
    EXPECT_EQ(field.state(), (State{"twoone  threetwo", 3, 0}));
    // Offset 1 lies inside the selection, so the drag is refused. It must add no step either, as
    // the next undo has to take back the copy.
    EXPECT_FALSE(field.editor().drag_selection(1, false)) << "into itself";
    field.act(ctrl('z'));
    EXPECT_EQ(field.state(), (State{"one  threetwo", 13, 10}));
    field.act(ctrl('z'));
    EXPECT_EQ(field.state(), (State{"one two three", 7, 4}));
}

TEST(UndoHistory, KeepsTheLastTwoHundredSteps)
{
    Field field({});
    for (int i = 0; i < 250; ++i) {
        // Pastes are used because each is a step of its own; typed letters would join into one
        // run.
        field.act(pasted("x"));
    }
    EXPECT_EQ(field.editor().history().steps(), EditHistory::most_steps);
    for (int i = 0; i < 250; ++i) {
        field.act(ctrl('z'));
    }
    // Of 250 steps the oldest 50 are gone, so undoing stops at 50 letters, and the presses left
    // over do nothing.
    EXPECT_EQ(field.state(), (State{std::string(50, 'x'), 50, 50}));
    for (int i = 0; i < 250; ++i) {
        field.act(ctrl('y'));
    }
    EXPECT_EQ(field.state(), (State{std::string(250, 'x'), 250, 250}));
}

// Every paste over the whole text holds the text it replaced and its own:
// the oldest go once they hold more than the cap, the newest stays.
TEST(UndoHistory, HoldsNoMoreTextThanItsCap)
{
    constexpr std::size_t mebibyte = 1 << 20;
    Field field({});
    // Twelve pastes of one mebibyte each. The first goes into an empty field; every later one
    // replaces a mebibyte with another and so holds about two.
    for (char c = 'a'; c <= 'l'; ++c) {
        field.act(ctrl('a'));
        field.act(pasted(std::string(mebibyte, c)));
        EXPECT_LE(field.editor().history().bytes(), EditHistory::most_bytes);
    }
    // How many steps are left depends on the cap, so this goes on until the history is used up.
    while (field.editor().can_undo()) {
        field.act(ctrl('z'));
    }
    const std::string oldest_kept = field.state().text;
    // Stopping at "j" means that two steps were kept, "j" to "k" and "k" to "l"; stopping at "i"
    // means three. Comparing inside EXPECT_TRUE and printing one letter keeps whole mebibytes out
    // of a failure message.
    EXPECT_TRUE(oldest_kept == std::string(mebibyte, 'j') || oldest_kept == std::string(mebibyte, 'i'))
        << oldest_kept.substr(0, 1);
    EXPECT_EQ(field.editor().caret(), mebibyte) << "the whole text selected, as it was";
    EXPECT_EQ(field.editor().anchor(), 0u);

    // A single step larger than the cap is kept all the same.
    field.act(ctrl('a'));
    // All earlier steps are undone by now, so this paste discards them and is the only step left,
    // holding five new mebibytes and the one it replaced.
    field.act(pasted(std::string(5 * mebibyte, 'z')));
    EXPECT_EQ(field.editor().history().steps(), 1u);
    field.act(ctrl('z'));
    EXPECT_EQ(field.state().text, oldest_kept);
}

} // namespace

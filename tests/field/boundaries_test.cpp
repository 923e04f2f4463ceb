// Where the caret may stand, how it moves by cluster and by word, and what
// Backspace takes away, in the scripts people type titles in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/field_editor.hpp"
#include "field/text_boundaries.hpp"

namespace {

struct StopCase {
    const char* name;
    std::string text;
    // Byte offsets into the UTF-8 text, in rising order and with both ends included; an empty text
    // has the single place 0.
    std::vector<std::uint32_t> stops;
};

// The offsets follow from the UTF-8 lengths. In emoji_family the "a" takes one byte and the family
// 4 + 3 + 4 + 3 + 4 = 18, so the places are 0, 1, 19 and, after "b", 20. Four regional indicators
// of four bytes pair up into two flags of eight. In not_utf8 the stray 0xFF is a place of its own,
// while the cut-off sequence E3 80 counts as one part of two bytes.
const StopCase stop_cases[] = {
    {"latin", "Buy", {0, 1, 2, 3}},
    {"combining_accent", "e\u0301x", {0, 3, 4}},
    {"emoji_family", "a\U0001F468\u200D\U0001F469\u200D\U0001F467b", {0, 1, 19, 20}},
    {"flags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {0, 8, 16}},
    {"skin_tone", "\U0001F44D\U0001F3FD!", {0, 8, 9}},
    {"devanagari_conjunct", "\u0915\u094D\u0937\u093F", {0, 12}},
    {"devanagari_word", "\u0928\u092E\u0938\u094D\u0924\u0947", {0, 3, 6, 18}},
    {"hebrew_with_points", "\u05E9\u05B8\u05C1x", {0, 6, 7}},
    {"arabic_with_marks", "\u0628\u064E\u062A", {0, 4, 6}},
    {"thai", "\u0E01\u0E35\u0E48\u0E01", {0, 9, 12}},
    {"not_utf8", "a\xFF\xE3\x80z", {0, 1, 2, 4, 5}},
    {"lone_joiner", "\u200D", {0, 3}},
    {"empty", "", {0}},
};

class Stops : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stops, CaretPlacesAreClusterEdges)
{
    const StopCase& c = GetParam();
    const TextBoundaries bounds = find_boundaries(c.text);
    EXPECT_EQ(bounds.stops, c.stops);
    // Right and Left walk exactly these places, and stop at the ends.
    std::string text = c.text;
    FieldEditor editor;
    // The editor works on the string it is given, not on a copy: edits show up in the caller's
    // variable, which therefore has to outlive its use.
    editor.attach(text);
    editor.place(0);
    std::vector<std::uint32_t> walked{editor.caret()};
    // One move fewer than there are places, since the walk begins on the first. With an empty text
    // the loop does not run.
    for (std::size_t i = 0; i + 1 < c.stops.size(); ++i) {
        editor.move(FieldEditor::Step::cluster, true, false);
        walked.push_back(editor.caret());
    }
    EXPECT_EQ(walked, c.stops);
    // One more step at the end has to leave the caret where it is.
    editor.move(FieldEditor::Step::cluster, true, false);
    EXPECT_EQ(editor.caret(), c.stops.back());
    // The decrement happens in the test, so the body starts at the last place but one and ends at
    // 0. For places 0, 3, 4 it expects 3, then 0.
    for (std::size_t i = c.stops.size() - 1; i-- > 0;) {
        editor.move(FieldEditor::Step::cluster, false, false);
        EXPECT_EQ(editor.caret(), c.stops[i]);
    }
    EXPECT_EQ(text, c.text) << "moving changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Scripts, Stops, ::testing::ValuesIn(stop_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
    const char* name;
    std::string text;
    std::vector<std::uint32_t> ctrl_right; // from the start, each Ctrl+Right
    std::vector<std::uint32_t> ctrl_left;  // from the end, each Ctrl+Left
};

// Going right stops at the ends of words, going left at their starts. In "Buy  flour, now" the
// words cover bytes 0 to 3, 5 to 10 and 12 to 15, hence 3, 10, 15 one way and 12, 5, 0 the other.
// Spaces, the comma and the emoji are passed over: in emoji_between the caret goes from 1 straight
// to 8.
const WordCase word_cases[] = {
    {"latin", "Buy  flour, now", {3, 10, 15}, {12, 5, 0}},
    {"hebrew_and_digits", "\u05E7\u05E0\u05D4 12 \u05D7\u05DC\u05D1", {6, 9, 16}, {10, 7, 0}},
    {"leading_space", "  tea", {5}, {2, 0}},
    {"emoji_between", "a \U0001F34E b", {1, 8}, {7, 0}},
};

class Words : public ::testing::TestWithParam<WordCase> {};

TEST_P(Words, CtrlArrowsGoFromWordToWord)
{
    const WordCase& c = GetParam();
    std::string text = c.text;
    FieldEditor editor;
    editor.attach(text);
    std::vector<std::uint32_t> right;
    editor.place(0);
    for (std::size_t i = 0; i < c.ctrl_right.size(); ++i) {
        editor.move(FieldEditor::Step::word, true, false);
        right.push_back(editor.caret());
    }
    EXPECT_EQ(right, c.ctrl_right);
    std::vector<std::uint32_t> left;
    editor.place(static_cast<std::uint32_t>(text.size()));
    for (std::size_t i = 0; i < c.ctrl_left.size(); ++i) {
        editor.move(FieldEditor::Step::word, false, false);
        left.push_back(editor.caret());
    }
    EXPECT_EQ(left, c.ctrl_left);
}

INSTANTIATE_TEST_SUITE_P(Texts, Words, ::testing::ValuesIn(word_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackspaceCase {
    const char* name;
    std::string text;
    std::string after; // one Backspace at the end
};

// How much goes depends on the script. A Latin letter goes together with its accent, and emoji
// sequences and flags go whole, but in the Devanagari, Thai, Arabic and Hebrew cases only the last
// sign goes and the letter stays. The Hangul syllable is a single code point of three bytes, and
// the cut-off sequence E3 80 goes as one part.
const BackspaceCase backspace_cases[] = {
    {"latin", "tea", "te"},
    {"latin_combining_accent_whole", "cafe\u0301", "caf"},
    {"emoji_family_whole", "a\U0001F468\u200D\U0001F469\u200D\U0001F467", "a"},
    {"flag_whole", "x\U0001F1EB\U0001F1F7", "x"},
    {"skin_tone_whole", "\U0001F44D\U0001F3FD", ""},
    {"devanagari_vowel_sign_alone", "\u0915\u093F", "\u0915"},
    {"devanagari_conjunct_sign_alone", "\u0915\u094D\u0937\u093F", "\u0915\u094D\u0937"},
    {"thai_tone_mark_alone", "\u0E01\u0E35\u0E48", "\u0E01\u0E35"},
    {"arabic_mark_alone", "\u0628\u064E", "\u0628"},
    {"hebrew_point_alone", "\u05E9\u05B8\u05C1", "\u05E9\u05B8"},
    {"hangul_syllable_whole", "\uD55C", ""},
    {"not_utf8_one_part", "a\xE3\x80", "a"},
};

class Backspace : public ::testing::TestWithParam<BackspaceCase> {};

TEST_P(Backspace, TakesTheClusterOrItsLastMark)
{
    const BackspaceCase& c = GetParam();
    std::string text = c.text;
    FieldEditor editor;
    editor.attach(text);
    editor.place(static_cast<std::uint32_t>(text.size()));
    editor.backspace();
    EXPECT_EQ(text, c.after);
    // The deletion was at the end of the text, so the caret has to be at the new end and not at
    // its old offset.
    EXPECT_EQ(editor.caret(), c.after.size());
}

INSTANTIATE_TEST_SUITE_P(Scripts, Backspace, ::testing::ValuesIn(backspace_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// An edit finds the caret places again only around itself; what it finds
// must be what reading the whole text finds, however the edit joins or
// parts clusters (a flag's pairs shifted all along a run, a mark or joiner
// added to what was there, a conjunct made, a sequence that was not UTF-8
// completed) or moves the character that sets the text's direction.
TEST(BoundariesAfterAnEdit, AreThoseOfTheWholeTextRead)
{
    const auto repeated = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) {
            out += piece;
        }
        return out;
    };
    // The long runs put the effect of an edit far from the edit itself. Taking the "a" from the
    // front of either of the last two texts, with no letter put in its place, leaves the Hebrew
    // letter hundreds of bytes further on as the first strong character. In the row of 40 flags,
    // one more regional indicator changes every pair after it.
    const std::string texts[] = {
        "",
        "Buy milk \u05E9\u05DC\u05D5\u05DD 42",
        "a\U0001F468\u200D\U0001F469\u200D\U0001F467b\U0001F44D\U0001F3FD",
        "\u0915\u094D\u0937\u093F \u0928\u092E\u0938\u094D\u0924\u0947",
        "a\xFF\xE3\x80z\xF0\x9F\x98\xC0\xAF\xED\xA0\x80",
        repeated("\U0001F1EB\U0001F1F7", 40),
        repeated("a\u0301", 200),
        "a" + repeated("\u0301", 300) + "\u05D0",
        "a" + repeated(" ", 400) + "\u05D0",
    };
    const std::string inserts[] = {
        "",
        "x",
        "\u0301",
        "\u200D",
        "\U0001F1EB",
        "\xE3",
        "\x80",
        "\u094D\u0937",
        "\u05D0",
        "\U0001F469\u200D\U0001F467",
        repeated("\U0001F1F7", 90),
    };
    for (const std::string& text : texts) {
        // Found once for each text and copied for each edit, because update_boundaries changes the
        // boundaries it is given.
        const TextBoundaries before = find_boundaries(text);
        std::vector<std::uint32_t> places;
        for (std::uint32_t at = 0; at <= text.size(); ++at) {
            // Texts of up to 64 bytes are edited at every offset, even inside a character. Longer
            // ones are edited at the first and last eight offsets and at every 29th, which keeps
            // the run short and still lands at different points of a cluster: 29, 58 and 87 are 5,
            // 2 and 7 bytes into an eight-byte flag.
            if (text.size() <= 64 || at < 8 || at + 8 > text.size() || at % 29 == 0) {
                places.push_back(at);
            }
        }
        for (const std::uint32_t from : places) {
            for (const std::size_t removing : {0, 1, 2, 5, 1000}) {
                // The amount is capped at what is left after the edit's start, so 1000, more than
                // any of these texts holds, means everything to the end.
                const auto removed = static_cast<std::uint32_t>(std::min(removing, text.size() - from));
                for (const std::string& inserted : inserts) {
                    std::string edited = text;
                    edited.replace(from, removed, inserted);
                    TextBoundaries bounds = before;
                    // The string is edited first: the update gets the new text with the old
                    // boundaries, and the two lengths tell it which bytes were replaced.
                    update_boundaries(edited, bounds, from, removed, static_cast<std::uint32_t>(inserted.size()));
                    const TextBoundaries whole = find_boundaries(edited);
                    // ASSERT ends the test at the first difference, which keeps one fault from
                    // being reported for thousands of edits.
                    ASSERT_EQ(bounds.stops, whole.stops) << ::testing::PrintToString(edited) << " at " << from;
                    ASSERT_EQ(bounds.characters, whole.characters) << ::testing::PrintToString(edited);
                    ASSERT_EQ(bounds.right_to_left, whole.right_to_left) << ::testing::PrintToString(edited);
                    ASSERT_EQ(bounds.first_strong, whole.first_strong) << ::testing::PrintToString(edited);
                }
            }
        }
    }
}

TEST(FieldEditing, TypingReplacesTheSelectionAndDeleteTakesTheNextCluster)
{
    std::string text = "Buy milk";
    FieldEditor editor;
    editor.attach(text);
    editor.select_word_at(5); // a double click on "milk"
    EXPECT_EQ(editor.selected(), "milk");
    editor.insert("\U0001F34E");
    EXPECT_EQ(text, "Buy \U0001F34E");
    EXPECT_EQ(editor.caret(), text.size());

    editor.move(FieldEditor::Step::whole, false, false);
    editor.move(FieldEditor::Step::cluster, true, true); // Shift+Right
    editor.move(FieldEditor::Step::cluster, true, true);
    EXPECT_EQ(editor.selected(), "Bu");
    // Without Shift the move only drops the selection, so the caret is at 2 and not one cluster
    // further at 3.
    editor.move(FieldEditor::Step::cluster, true, false); // the arrow lands on the selection's end
    EXPECT_EQ(editor.caret(), 2u);
    EXPECT_FALSE(editor.has_selection());
    editor.delete_forward();
    EXPECT_EQ(text, "Bu \U0001F34E");
    editor.place(3);
    editor.delete_forward();
    EXPECT_EQ(text, "Bu ") << "the apple whole";

    // Typing over a selection puts the text exactly where the selection
    // was, though the bytes around it, not UTF-8, now make one character.
    text = "\xE2"
           "ab\x80\xA7";
    editor.attach(text);
    // Bytes 1 to 3, the "ab", are selected. Without them the text reads E2 80 A7, a single
    // three-byte character with offset 1 inside it, and the "x" still has to go in at 1.
    editor.place(1);
    editor.place(3, true);
    editor.insert("x");
    EXPECT_EQ(text, "\xE2"
                    "x\x80\xA7");

    // A double click on a space takes the stretch between the words.
    text = "a   b";
    editor.attach(text);
    // Byte 2 is the middle one of the three spaces, so the selection has to grow both ways.
    editor.select_word_at(2);
    EXPECT_EQ(editor.selected(), "   ");
}

TEST(FieldEditing, TheTextChangedUnderTheEditorKeepsTheCaretOnACaretPlace)
{
    std::string text = "abc\U0001F468\u200D\U0001F469";
    FieldEditor editor;
    editor.attach(text);
    // The caret is at byte 14. The text that comes next is one cluster of 18 bytes, so 14 would
    // lie inside it and attach has to move the caret.
    editor.place(static_cast<std::uint32_t>(text.size()));
    text = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // set by a screen reader
    editor.attach(text);
    EXPECT_TRUE(editor.bounds().is_stop(editor.caret()));
    EXPECT_LE(editor.caret(), text.size());
    text.clear();
    editor.attach(text);
    EXPECT_EQ(editor.caret(), 0u);
    // With an empty text neither deletion has anything to take, and both must leave it as it is.
    editor.backspace();
    editor.delete_forward();
    EXPECT_EQ(text, "");
}

} // namespace

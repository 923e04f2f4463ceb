/*
 * Runs two tables through the rules for what typing inserts: one goes from a keysym and the
 * modifiers held to the text typed, the other from a single character to whether it may be
 * inserted. An empty string means that nothing is typed.
 */
#include <gtest/gtest.h>

#include <string>

#include "keys/keysyms.hpp"
#include "keys/typed_text.hpp"

namespace {

// Every way a key arrives goes through this one rule: a wrong answer here
// types a stray character, or loses one, on X11, on Wayland and from input
// methods alike.
struct KeyCase {
    const char* what;
    unsigned keysym;
    unsigned state;
    std::string typed;
};

// A keysym of Unicode's own is the code point plus 0x1000000: 0x10020ac leaves 0x20ac, the euro
// sign. Control and Alt empty the text, while Super leaves it as it was.
const KeyCase key_cases[] = {
    {"a letter", 'a', 0, "a"},
    {"a capital with Shift", 'A', modifier::shift, "A"},
    {"Caps Lock changes nothing held", 'a', modifier::lock, "a"},
    {"space", keysym::space, 0, " "},
    {"a Latin-1 letter", 0xe9, 0, "é"},
    {"a keysym of Unicode's own", 0x10020ac, 0, "€"},
    {"an emoji keysym", 0x101f600, 0, "😀"},
    {"a digit on the keypad", 0xffb7, 0, "7"},
    {"with Control a shortcut", 'c', modifier::control, ""},
    {"with Alt a shortcut", 'x', modifier::alt, ""},
    {"Super does not stop it", 'a', modifier::super, "a"},
    {"Tab", keysym::tab, 0, ""},
    {"Enter", keysym::enter, 0, ""},
    {"Backspace", keysym::backspace, 0, ""},
    {"Escape", keysym::escape, 0, ""},
    {"Delete", keysym::delete_, 0, ""},
    {"an arrow", keysym::left, 0, ""},
    {"a modifier alone", keysym::shift_left, modifier::shift, ""},
    {"a dead key", 0xfe51, 0, ""},
    {"no symbol", 0, 0, ""},
};

TEST(TypedText, WhatEachKeyTypes)
{
    for (const KeyCase& each : key_cases) {
        EXPECT_EQ(typed_by_keysym(each.keysym, each.state), each.typed) << each.what;
    }
}

struct CharacterCase {
    char32_t character;
    bool typeable;
};

TEST(TypedText, WhatCharactersTypingInserts)
{
    // The values sit around the edges: 0xd7ff and 0xe000 enclose the surrogates, which are not
    // characters, and 0x110000 is one past the last code point.
    const CharacterCase cases[] = {
        {U'a', true},   {U' ', true},     {0x1f, false},     {0x7f, false},
        {0x80, true},   {0xd7ff, true},   {0xd800, false},   {0xdfff, false},
        {0xe000, true}, {0x10fffd, true}, {0x110000, false}, {0x40000061, false}, // a key SDL names by its scancode
    };
    for (const CharacterCase& each : cases) {
        EXPECT_EQ(typeable(each.character), each.typeable) << std::hex << static_cast<unsigned>(each.character);
        // The two functions must agree: with no modifier held, the text is empty exactly when the
        // character is not typeable.
        EXPECT_EQ(typed_by_character(each.character, 0).empty(), !each.typeable)
            << std::hex << static_cast<unsigned>(each.character);
    }
}

} // namespace

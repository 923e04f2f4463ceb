#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "field/field_editor.hpp"
#include "keys/key.hpp"

// The keys of a one-line field, as desktop fields take them: the arrows,
// Home and End, with Shift to select and Control to go by word; Backspace and
// Delete, with Control taking the word before or after the caret; Control+A,
// C, X, V and their Insert and Delete forms; Control+Z to undo, Control+Y and
// Control+Shift+Z to redo; Enter and Escape; the context menu's keys.

// What a key asks of the field beyond its text and caret.
enum class FieldCommand {
    none,   // not a key of the field's: the toolkit may have it
    done,   // carried out on the editor
    submit, // Enter: the form's action; the field lets go of the keyboard
    leave,  // Escape: the field lets go of the keyboard, its text as typed
    copy,   // put `KeyOutcome::clipboard` on the clipboard
    paste,  // insert what the clipboard holds
    menu,   // Shift+F10 or the Menu key: the field's context menu, at the caret
};

struct KeyOutcome {
    FieldCommand command = FieldCommand::none;
    std::string clipboard; // for copy (and cut, which has already deleted it)
};

// The line as it shows, for the arrows: the caret place one cluster to the
// left or right of a place on screen, and the paragraph's direction.
struct ShownLine {
    std::function<std::uint32_t(std::uint32_t at, bool right)> visual_step;
    bool right_to_left = false;
};

// Carries out one key press, by its X keysym with the modifiers held.
KeyOutcome field_key(FieldEditor& editor, const Key& key, const ShownLine& line);

// Inserts typed text at the caret, over the selection: every character but
// the control characters some keys send along (Tab, Backspace, Delete).
// What an input method commits is a step of its own in the history; typed
// characters join into runs.
void type_text(FieldEditor& editor, std::string_view utf8, bool committed = false);

// What an input method deletes around the caret: `count` characters from
// `offset` characters after it (negative: before), widened to whole
// clusters, clipped to the text.
void delete_around(FieldEditor& editor, int offset, int count);

// The text around the caret as input methods read it: at most `reach`
// characters either side, with the caret and the selection's other end
// counted in its characters.
struct Surrounding {
    std::string_view text;
    int cursor = 0;
    int anchor = 0;
};
Surrounding surrounding(const FieldEditor& editor, std::string_view text, int reach = 256);

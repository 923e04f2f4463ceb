/*
 * Turns a key press into calls on the editor and a command for what the caller must still do, and
 * serves input methods with text and deletions counted in characters. The held modifiers are cut
 * down to those shortcuts use, the keysym is brought to one form, and the first branch that
 * matches wins, so the order of the branches matters. The editor counts in bytes, so the input
 * method functions translate through its character boundaries.
 */
#include "field/field_keys.hpp"

#include <algorithm>

#include "keys/keysyms.hpp"
#include "keys/typed_text.hpp"
#include "text/utf8.hpp"

namespace {

// Caps Lock and Num Lock change no shortcut.
constexpr unsigned shortcut_modifiers = modifier::shift | modifier::control | modifier::alt | modifier::super;

// The keypad's keys with Num Lock off are the keys they are marked with.
unsigned main_key(unsigned sym)
{
    switch (sym) {
    case keysym::keypad_left:
        return keysym::left;
    case keysym::keypad_right:
        return keysym::right;
    case keysym::keypad_home:
        return keysym::home;
    case keysym::keypad_end:
        return keysym::end;
    case keysym::keypad_delete:
        return keysym::delete_;
    case keysym::keypad_insert:
        return keysym::insert;
    case keysym::keypad_enter:
        return keysym::enter;
    default:
        // The shortcuts compare with small letters, while a key pressed with Shift may come as a
        // capital: Control+Shift+Z has to match 'z'.
        return keysym::lower(sym);
    }
}

} // namespace

KeyOutcome field_key(FieldEditor& editor, const Key& pressed, const ShownLine& line)
{
    const unsigned held = pressed.modifiers & shortcut_modifiers;
    const bool ctrl = (held & modifier::control) != 0;
    const bool extend = (held & modifier::shift) != 0;
    const bool ctrl_only = held == modifier::control;
    const bool shift_only = held == modifier::shift;
    const unsigned key = main_key(pressed.keysym);
    KeyOutcome outcome{FieldCommand::done, {}};
    const auto copy = [&](bool cut) {
        // Without a selection, the whole text, as the toolkit's field does.
        if (!editor.has_selection()) {
            editor.select_all();
        }
        // Read before the cut, which leaves nothing selected to read. With no selection, a cut
        // therefore empties the field.
        outcome = {FieldCommand::copy, editor.selected()};
        if (cut) {
            editor.delete_selection();
        }
    };

    if (key == keysym::left || key == keysym::right) {
        const bool right = key == keysym::right;
        // Without Shift, an arrow over a selection makes `move` collapse it to one edge rather
        // than step from the caret.
        if (ctrl || (editor.has_selection() && !extend)) {
            // By word, the way the line reads: in a right-to-left title,
            // Ctrl+Left goes on towards its end.
            editor.move(ctrl ? FieldEditor::Step::word : FieldEditor::Step::cluster, right != line.right_to_left,
                        extend);
        } else { // one cluster along the line on screen
            editor.place(line.visual_step(editor.caret(), right), extend);
        }
    } else if (key == keysym::home || key == keysym::end) {
        editor.move(FieldEditor::Step::whole, key == keysym::end, extend);
    } else if ((ctrl_only && key == 'x') || (shift_only && key == keysym::delete_)) {
        // Shift+Delete must be caught here: the Delete branch further down looks at Control alone
        // and would delete without copying.
        copy(true);
    } else if (ctrl_only && (key == 'c' || key == keysym::insert)) {
        copy(false);
    } else if ((ctrl_only && key == 'v') || (shift_only && key == keysym::insert)) {
        outcome.command = FieldCommand::paste;
    } else if (key == keysym::delete_ || key == keysym::backspace) {
        const bool forward = key == keysym::delete_;
        if (ctrl) {
            editor.delete_word(forward);
        } else if (forward) {
            editor.delete_forward();
        } else {
            editor.backspace();
        }
    } else if (ctrl_only && key == 'a') {
        editor.select_all();
    } else if (ctrl_only && key == 'z') {
        // With nothing to undo, the outcome is still `done`.
        editor.undo();
    } else if ((ctrl_only && key == 'y') || (held == (modifier::control | modifier::shift) && key == 'z')) {
        editor.redo();
    } else if ((shift_only && key == keysym::f10) || (held == 0 && key == keysym::menu)) {
        outcome.command = FieldCommand::menu;
    } else if (key == keysym::enter) {
        outcome.command = FieldCommand::submit;
    } else if (key == keysym::escape) {
        outcome.command = FieldCommand::leave;
    } else {
        outcome.command = FieldCommand::none;
    }
    return outcome;
}

namespace {

// The character at whose start byte `at` stands, or the one it is inside.
int character_index(const TextBoundaries& bounds, std::uint32_t at)
{
    const auto& characters = bounds.characters;
    // With characters starting at 0, 1 and 3 and the text ending at 4, byte 2 gives index 1, and
    // byte 4 gives 3, the end's own index.
    return static_cast<int>(std::upper_bound(characters.begin(), characters.end(), at) - characters.begin()) - 1;
}

} // namespace

void delete_around(FieldEditor& editor, int offset, int count)
{
    const auto& characters = editor.bounds().characters;
    const int last = static_cast<int>(characters.size()) - 1; // the text's end
    const int caret = character_index(editor.bounds(), editor.caret());
    const int from = std::clamp(caret + offset, 0, last);
    // Both ends are clipped separately, so a range reaching past the text is cut short, not
    // shifted: in five characters with the caret at 3, offset -10 and count 12 give 0 to 5. A
    // negative count deletes nothing.
    const int to = std::clamp(caret + offset + std::max(count, 0), from, last);
    if (from == to) {
        return;
    }
    editor.erase(characters[static_cast<std::size_t>(from)], characters[static_cast<std::size_t>(to)]);
}

Surrounding surrounding(const FieldEditor& editor, std::string_view text, int reach)
{
    const auto& characters = editor.bounds().characters;
    const int last = static_cast<int>(characters.size()) - 1;
    const int caret = character_index(editor.bounds(), editor.caret());
    const int anchor = character_index(editor.bounds(), editor.anchor());
    const int first = std::max(0, caret - reach);
    const int end = std::min(last, caret + reach);
    const std::uint32_t begin = characters[static_cast<std::size_t>(first)];
    // The view points into the caller's `text`, which must be the text the boundaries are of. An
    // anchor out of reach moves to the window's edge: caret 300, anchor 10 and reach 256 give a
    // window from 44, cursor 256 and anchor 0.
    return {text.substr(begin, characters[static_cast<std::size_t>(end)] - begin), caret - first,
            std::clamp(anchor, first, end) - first};
}

void type_text(FieldEditor& editor, std::string_view utf8, bool committed)
{
    DecodedText decoded;
    decode_utf8(utf8, std::string_view::npos, decoded);
    std::string typed;
    typed.reserve(utf8.size());
    for (std::size_t i = 0; i < decoded.characters.size(); ++i) {
        if (typeable(decoded.characters[i])) {
            typed.append(utf8, decoded.offsets[i], decoded.offsets[i + 1] - decoded.offsets[i]);
        }
    }
    // An insert of no bytes would still delete the selection, so a key that leaves nothing
    // typeable must stop here.
    if (!typed.empty()) {
        editor.insert(typed, committed ? EditKind::alone : EditKind::typing);
    }
}

#pragma once

#include "frame/frame.hpp"

// While one of the toolkit's own text fields is being edited (the date row):
// asks for text input with the field's caret, and draws what the input
// method is composing at that caret, underlined, with the input method's
// own cursor. Call at the end of the frame, after every field.
void composition_overlay(Frame& frame);

// Call right after each text field: where the field being edited is, and
// whether its hint shows, so the composition covers the hint and stays in
// the field.
void note_edited_field(bool empty);

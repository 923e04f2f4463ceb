#pragma once

#include "task/date_texts.hpp"

struct Ui;
struct TextInput;
class AccessFrame;

// The date row: its three texts, exactly as typed, a plain value that
// Add hands on as a copy.
struct SetDate : DateTexts {

    // Draws the date row: dd / mm / yyyy. True when Enter was pressed in
    // one of its fields; the one being edited tells `text_input` so.
    bool set(const Ui& ui, AccessFrame& access, TextInput& text_input);
};

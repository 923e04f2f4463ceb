#pragma once

#include <string>

struct Ui;
struct TextInput;
class AccessFrame;

// The three texts of the date row, exactly as typed.
struct SetDate {
    std::string dd;
    std::string mm;
    std::string yyyy;

    // Draws the date row: dd / mm / yyyy. True when Enter was pressed in
    // one of its fields; the one being edited tells `text_input` so.
    bool set(const Ui& ui, AccessFrame& access, TextInput& text_input);
};

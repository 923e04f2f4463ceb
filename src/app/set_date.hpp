#pragma once

#include "app/text_field.hpp"
#include "task/date_texts.hpp"

struct Ui;
class AccessFrame;

// The date row's fields, as they are kept from frame to frame: the caret,
// the selection and what each last drew.
struct DateFields {
    TextField dd{true};
    TextField mm{true};
    TextField yyyy{true};
};

// The date row: its three texts, exactly as typed, a plain value that
// Add hands on as a copy.
struct SetDate : DateTexts {
    // Draws the date row: dd / mm / yyyy. True when Enter was pressed in
    // one of its fields.
    bool set(const Ui& ui, DateFields& fields, AccessFrame& access, Frame& frame);
};

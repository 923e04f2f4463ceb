#pragma once

#include "task/date_texts.hpp"
#include "widgets/text_field.hpp"

class AccessFrame;

// The date row: its three texts, exactly as typed, which Add hands on as a
// plain copy (DateTexts), and its three fields as they are kept from frame
// to frame: the caret, the selection and what each last drew.
class SetDate : public DateTexts {
  public:
    // Draws the date row: dd / mm / yyyy. True when Enter was pressed in
    // one of its fields.
    bool set(AccessFrame& access, Frame& frame);

  private:
    TextField dd_field_{true};
    TextField mm_field_{true};
    TextField yyyy_field_{true};
};

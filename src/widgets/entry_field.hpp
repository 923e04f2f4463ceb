#pragma once

#include <string>

#include "widgets/access_frame.hpp"

// A field as assistive technology knows it: its key and its name.
struct FieldAccess {
    AccessFrame& frame;
    a11y::Key key;
    const char* name;
};

// A text field where Enter submits the form. True in the frame Enter is
// pressed. The toolkit lets go of a field on Enter; this one takes the
// keyboard straight back, so a person can edit and press Enter again.
bool entry_field(const char* id, const char* hint, std::string& text, const FieldAccess& access);

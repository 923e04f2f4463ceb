#pragma once

#include <imgui_internal.h>

#include "widgets/text_field.hpp"

// The field's place in the toolkit: its item, its box and whether the
// pointer is over it. Only the field's own code sees the toolkit's internals.
struct TextField::Place {
    ImGuiID item = 0;
    ImRect box;
    bool hovered = false;
};

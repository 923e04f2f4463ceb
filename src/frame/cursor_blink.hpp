#pragma once

#include <optional>

// Seconds from the last frame until the text cursor of the field being
// edited shows or hides, so the loop can sleep until then. Nothing while no
// field is being edited or the cursor does not blink.
std::optional<double> next_cursor_blink();

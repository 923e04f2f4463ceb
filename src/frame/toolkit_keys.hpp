#pragma once

#include <imgui.h>

// The toolkit's name for a key, from its X keysym: the keys it acts on by
// itself (moving the keyboard, its own text field's editing and shortcuts),
// the modifiers, the function keys, and the Latin letters and digits a
// shortcut is made of. ImGuiKey_None for any other: that key only types.
ImGuiKey toolkit_key(unsigned keysym);

// Keys the toolkit hears of only as part of a shortcut: what they type is
// the field's business.
bool types_character(ImGuiKey key);

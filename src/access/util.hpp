#pragma once

// ATK's toolkit hooks, which this program fills in as GTK does for its own
// programs: the root object, the toolkit's name, and the event listeners the
// AT-SPI bridge registers.

#include <string>

typedef struct _AtkObject AtkObject;
typedef struct _AtkKeyEventStruct AtkKeyEventStruct;

namespace a11y {

// Fills in ATK's hooks; once, however often called.
void install_util();

// The object ATK reports as the root (borrowed), or none.
void set_root(AtkObject* root);
AtkObject* root();

// Whether anything listens for events yet: the bridge registers its
// listeners only once the desktop's registry has answered, a trip through
// the main loop after it starts.
bool listening();

// Hands a key event to the listeners assistive technology registered (a
// screen reader snooping keys through the bridge). True when one of them
// consumed it, and the program should then not act on it.
bool forward_key_event(AtkKeyEventStruct& event);

// A key as the window system reported it, in X's terms, for those listeners.
struct KeyStroke {
    bool press = true;
    unsigned keysym = 0;
    unsigned keycode = 0;
    unsigned modifiers = 0; // X state mask
    std::string text;       // the character typed, or the keysym's name
    unsigned time_ms = 0;
};
bool forward_key(const KeyStroke& key);

} // namespace a11y

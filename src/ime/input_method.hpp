#pragma once

#include <functional>
#include <string>
#include <vector>

// An input method framework as the program talks to it, through the
// framework's own client library: keys sent as they come and answered
// later, in order; what it composes, commits, forwards and deletes coming
// back as it says so. Free of the window system and the toolkit.
namespace ime {

// A key as the window system reported it.
struct Key {
    bool press = true;
    bool repeat = false;    // the keyboard's own repeat of a held key
    unsigned keysym = 0;    // X keysym, the layout's symbol
    unsigned keycode = 0;   // X keycode (evdev's plus 8)
    unsigned state = 0;     // X modifier mask as the key changed, not counting itself
    unsigned modifiers = 0; // X modifier mask once it changed, as the program sees them
    unsigned time_ms = 0;
    std::string typed{}; // what it types when no input method takes it

    bool operator==(const Key&) const = default;
};

// Part of a composition drawn apart: underlined, or highlighted (the part
// being converted, the candidate chosen).
struct Segment {
    enum class Style { underline, highlight };
    int begin = 0; // bytes of the composition
    int end = 0;
    Style style = Style::underline;

    bool operator==(const Segment&) const = default;
};

// What the input method composes at the caret, before it commits it.
struct Preedit {
    std::string text; // UTF-8; empty while nothing is being composed
    int cursor = 0;   // the input method's own cursor, a byte offset into text
    std::vector<Segment> segments;

    bool operator==(const Preedit&) const = default;
};

// A rectangle on the screen, for the candidate window: in the screen's
// pixels from its top left corner, or on Wayland, where no program knows
// its place, in the window's logical units from its top left corner.
struct Caret {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool relative = false; // to the window (Wayland)
    double scale = 1;      // screen pixels per logical unit, for the relative form

    bool operator==(const Caret&) const = default;
};

class InputMethod {
  public:
    struct Listener {
        std::function<void(std::string text)> commit;
        std::function<void(Preedit preedit)> preedit;
        // A key the input method hands back to the program as if typed.
        std::function<void(unsigned keysym, unsigned keycode, unsigned state, bool press)> forward;
        // Delete `count` characters starting `offset` characters from the caret.
        std::function<void(int offset, int count)> delete_around;
        // Now ready(), having connected (or connected again).
        std::function<void()> ready;
    };

    virtual ~InputMethod() = default;

    // Where what the input method says goes; set once, before any key.
    virtual void listen(Listener listener) = 0;
    // Connected, with an input context of the program's: keys may go to it.
    virtual bool ready() const = 0;
    // Sends a key; `answered` is called once, in the order keys were sent,
    // with whether the input method took it.
    virtual void process(const Key& key, std::function<void(bool taken)> answered) = 0;
    virtual void focus_in() = 0;
    virtual void focus_out() = 0;
    // Forgets what it composes.
    virtual void reset() = 0;
    virtual void set_caret(const Caret& caret) = 0;
    // The text around the caret, the caret and the selection's other end in
    // characters of it.
    virtual void set_surrounding(const std::string& text, int cursor, int anchor) = 0;
    // What the field holds: digits (a date) or any text.
    virtual void set_digits(bool digits) = 0;
};

} // namespace ime

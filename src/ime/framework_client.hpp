#pragma once

#include <functional>
#include <string>
#include <vector>

#include "keys/composition.hpp"
#include "keys/key.hpp"

// The client of an input method framework (IBus, Fcitx 5): the framework
// as the program talks to it, through the framework's own client library: keys sent as they come and answered
// later, in order; what it composes, commits, forwards and deletes coming
// back as it says so. Free of the window system and the toolkit.
namespace ime {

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

class FrameworkClient {
  public:
    struct Listener {
        std::function<void(std::string text)> commit;
        std::function<void(Composition composition)> compose;
        // A key the input method hands back to the program as if typed.
        std::function<void(unsigned keysym, unsigned keycode, unsigned state, bool press)> forward;
        // Delete `count` characters starting `offset` characters from the caret.
        std::function<void(int offset, int count)> delete_around;
        // No longer connecting(): ready(), having connected (or connected
        // again), or not, having failed.
        std::function<void()> settled;
    };

    virtual ~FrameworkClient() = default;

    // Where what the input method says goes; set once, before any key.
    virtual void listen(Listener listener) = 0;
    // Connected, with an input context of the program's: keys may go to it.
    virtual bool ready() const = 0;
    // On its way to ready(): the framework runs and the connection or the
    // input context is being made. Keys typed meanwhile are its to answer,
    // as soon as it can.
    virtual bool connecting() const = 0;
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

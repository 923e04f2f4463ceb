#pragma once

#include <imgui.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame.hpp"

// Window input kept in order and handed out a frame at a time.
//
// Dear ImGui 1.86 reads mouse buttons and keys as a state sampled once per
// frame, so a press and its release that arrive while the window sleeps
// would cancel out. Each frame takes events from the front of the queue
// until one would undo or reorder what the frame already holds: a second
// change of the same button or key, the pointer moving after a click, a
// click after typed text, or any key that moves or edits (Enter, Tab,
// Backspace, shortcuts) after one is pressed.
//
// The field being edited does not sample: it takes every key press and
// every text of the frame as events, in order, repeats included, so a burst
// of one key loses none. A repeat changes no state and never ends a frame,
// except for a key that moves the keyboard elsewhere (Tab, Enter, Escape):
// such a key always ends its frame, so that what follows it goes where the
// keyboard went, and a repeat of it is a new press for the toolkit too.
// The toolkit moves the keyboard only in the frame after such a key, and
// hides the pointer's hover as it does: the pointer's events wait one frame
// more, so that a pointer moved after the key still shows what it is over.
class InputQueue {
  public:
    void move(ImVec2 position);
    void button(int button, bool down);
    // `index` is the key's place in io.KeysDown (negative: none, the key is
    // only typed). `ordered`: the key acts on text or focus, so it must not
    // share a frame with typed characters nor change twice in one; plain
    // letter keys are not ordered, their text carries the meaning.
    // `modifiers` are those held once the key has changed.
    void key(int index, bool down, bool ordered, unsigned keysym, unsigned modifiers, bool repeat = false);
    void text(std::string utf8);
    void compose(Composition composition);
    // An input method deletes `count` characters from `offset` characters
    // after the caret.
    void delete_around(int offset, int count);
    // Text dropped on the window at `at`: the pointer is there for it.
    void drop(std::string utf8, ImVec2 at);

    bool empty() const { return events_.empty(); }

    // What one frame takes: for the toolkit, into `io` (after the platform
    // backend's NewFrame, which samples the live pointer and buttons, and
    // before the toolkit's); for the field being edited, what was typed.
    struct Taken {
        bool any = false; // any event at all
        std::vector<Typed> typed;
        std::optional<std::string> dropped;
    };
    Taken feed(ImGuiIO& io);

    // What the input method composes, as of the last event taken.
    const Composition& composition() const { return composition_; }

  private:
    enum class Kind { move, button, key, text, compose, delete_around, drop };
    struct Event {
        Kind kind;
        ImVec2 position{};
        int index = 0; // button or key
        bool down = false;
        bool ordered = false;
        bool repeat = false;
        unsigned keysym = 0;
        unsigned modifiers = 0;
        int offset = 0; // of delete_around
        int count = 0;
        std::string text{};
        Composition composition{};
    };

    std::deque<Event> events_;
    std::optional<ImVec2> pointer_;
    bool buttons_[IM_ARRAYSIZE(ImGuiIO::MouseDown)] = {};
    unsigned modifiers_ = 0;
    bool focus_moved_ = false; // the last frame ended with a key that moves the keyboard
    Composition composition_;
};

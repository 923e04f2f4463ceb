#pragma once

#include <imgui.h>

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/frame.hpp"
#include "keys/keyboard_input.hpp"

// Window input kept in order, for the toolkit and for the field being
// edited.
//
// The toolkit has an event queue of its own, which it trickles: a frame
// takes events until one would undo or reorder what the frame already holds
// (a second change of one key or button, the pointer moving after a click or
// a key). The field being edited takes every key press and every text, in
// order, repeats included, so that a burst of one key loses none: each is
// handed to it in the frame in which the toolkit takes the toolkit's event
// before it.
//
// What this queue adds to the toolkit's rules is what only the program
// knows:
//  - A key that moves the keyboard elsewhere (Tab, Enter, Escape, the menu)
//    ends its frame, so that what follows goes where the keyboard went; the
//    pointer waits one frame more, because the toolkit hides the hover as
//    it moves the keyboard, and a pointer moved after the key must still
//    show what it is over.
//  - A modifier let go right after a key was pressed waits for the next
//    frame: Shift released just after Tab must still make it Shift+Tab.
//  - The toolkit repeats nothing by itself (see FrameDriver): each repeat
//    of a key it moves the keyboard with is let up and pressed again.
//  - Character keys reach the toolkit only with Ctrl, Alt or Super, as
//    shortcuts; what they type is the field's.
class InputQueue : public KeyboardInput {
  public:
    void move(ImVec2 position);
    void button(int button, bool down);
    void wheel(float x, float y);
    // The window gained or lost the desktop's keyboard focus.
    void focus(bool focused);
    // A key by its X keysym, with the modifiers held once it changed; a key
    // pressed that types text is followed by that text.
    void key(Key key) override;
    // The modifiers the window system holds now, though no key of this
    // window changed them (Shift let go in another window): a click after
    // that is a plain click.
    void modifiers(unsigned modifiers);
    void text(std::string utf8) override;
    void compose(Composition composition) override;
    // An input method deletes `count` characters from `offset` characters
    // after the caret.
    void delete_around(int offset, int count) override;
    // Text dropped on the window at `at`: the pointer is there for it.
    void drop(std::string utf8, ImVec2 at);

    // Nothing waits, here or in the toolkit's own queue.
    bool empty() const { return events_.empty() && for_field_.empty() && toolkit_backlog_ == 0; }

    // Before the toolkit's NewFrame: hands the toolkit what this frame may
    // take.
    void give(ImGuiIO& io);

    // After the toolkit's NewFrame: what the field being edited takes in
    // this frame, the toolkit having taken what comes before it.
    struct Taken {
        bool any = false; // any event at all
        std::vector<Typed> typed;
        std::optional<std::string> dropped;
    };
    Taken take();

    // What the input method composes, as of the last event taken.
    const Composition& composition() const { return composition_; }

  private:
    enum class Kind { move, button, wheel, focus, key, modifiers, text, compose, delete_around, drop };
    struct Event {
        Kind kind;
        ImVec2 position{}; // or the wheel's x and y
        int button = 0;
        bool down = false; // of a button, or focused
        Key key{};         // of a key; of modifiers, only its modifiers
        int offset = 0;    // of delete_around
        int count = 0;
        std::string text{};
        Composition composition{};
    };
    // Handed to the toolkit, waiting for it to take the event before.
    struct ForField {
        unsigned after; // the toolkit's id of the event before it
        Event event;
    };

    void give_modifiers(ImGuiIO& io, unsigned modifiers);
    void give_key(ImGuiIO& io, const Event& event);
    void for_field(ImGuiIO& io, Event event);

    std::deque<Event> events_;
    std::deque<ForField> for_field_;
    int toolkit_backlog_ = 0;   // events the toolkit left for its next frame
    bool toolkit_took_ = false; // it took some in its last frame
    unsigned modifiers_ = 0;    // as the toolkit was last told
    std::set<ImGuiKey> down_;   // character keys the toolkit was told are down
    bool focus_moved_ = false;  // the last frame ended with a key that moves the keyboard
    Composition composition_;
};

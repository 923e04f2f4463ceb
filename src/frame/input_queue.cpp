#include "frame/input_queue.hpp"

#include <bitset>
#include <utility>

#include "keys/keysyms.hpp"

void InputQueue::move(ImVec2 position)
{
    events_.push_back({.kind = Kind::move, .position = position});
}

void InputQueue::button(int button, bool down)
{
    if (button >= 0 && button < IM_ARRAYSIZE(buttons_)) {
        events_.push_back({.kind = Kind::button, .index = button, .down = down});
    }
}

void InputQueue::key(int index, bool down, bool ordered, unsigned keysym, unsigned modifiers, bool repeat)
{
    if (index >= IM_ARRAYSIZE(ImGuiIO::KeysDown)) {
        index = -1;
    }
    events_.push_back({.kind = Kind::key,
                       .index = index,
                       .down = down,
                       .ordered = ordered,
                       .repeat = repeat && down,
                       .keysym = keysym,
                       .modifiers = modifiers});
}

void InputQueue::text(std::string utf8)
{
    if (!utf8.empty()) {
        events_.push_back({.kind = Kind::text, .text = std::move(utf8)});
    }
}

void InputQueue::compose(Composition composition)
{
    events_.push_back({.kind = Kind::compose, .composition = std::move(composition)});
}

void InputQueue::delete_around(int offset, int count)
{
    events_.push_back({.kind = Kind::delete_around, .offset = offset, .count = count});
}

void InputQueue::drop(std::string utf8, ImVec2 at)
{
    events_.push_back({.kind = Kind::drop, .position = at, .text = std::move(utf8)});
}

InputQueue::Taken InputQueue::feed(ImGuiIO& io)
{
    Taken taken;
    taken.any = !events_.empty();
    std::bitset<IM_ARRAYSIZE(ImGuiIO::KeysDown)> keys_changed;
    std::bitset<IM_ARRAYSIZE(ImGuiIO::MouseDown)> buttons_changed;
    bool clicked = false;
    bool typed = false;
    bool pressed = false; // an ordered key went down in this frame
    const bool focus_moving = std::exchange(focus_moved_, false);
    while (!events_.empty()) {
        Event& event = events_.front();
        bool last = false; // nothing more in this frame after it
        const bool pointer = event.kind == Kind::move || event.kind == Kind::button || event.kind == Kind::drop;
        if (pointer && focus_moving) {
            break;
        }
        if (event.kind == Kind::move) {
            if (clicked) {
                break; // the press or release belongs where the pointer was
            }
            pointer_ = event.position;
        } else if (event.kind == Kind::text) {
            io.AddInputCharactersUTF8(event.text.c_str());
            taken.typed.push_back(Typed::typed_text(std::move(event.text)));
            typed = true;
        } else if (event.kind == Kind::compose) {
            composition_ = std::move(event.composition);
        } else if (event.kind == Kind::delete_around) {
            taken.typed.push_back(Typed::deleted_around(event.offset, event.count));
        } else if (event.kind == Kind::drop) {
            // One drop a frame, where the pointer let go of it.
            if (clicked || typed || taken.dropped) {
                break;
            }
            pointer_ = event.position;
            taken.dropped = std::move(event.text);
        } else if (event.kind == Kind::button) {
            if (buttons_changed[event.index] || typed) {
                break;
            }
            buttons_[event.index] = event.down;
            buttons_changed.set(event.index);
            clicked = true;
        } else if (event.repeat && event.index >= 0 && keysym::moves_focus(event.keysym)) {
            // The toolkit moves the keyboard on a press it samples: a key
            // pressed again so soon after its release that the window took
            // it for a repeat is let up for a frame, then pressed again.
            if (keys_changed[event.index] || pressed) {
                break;
            }
            io.KeysDown[event.index] = false;
            event.repeat = false;
            break;
        } else if (event.repeat) {
            taken.typed.push_back(Typed::key(event.keysym, event.modifiers, true));
        } else {
            const bool has_state = event.index >= 0;
            if (event.ordered) {
                // After a press, nothing else that orders: the toolkit reads the
                // modifiers once a frame, and Shift let go right after Tab was
                // pressed must still make it Shift+Tab.
                if ((has_state && keys_changed[event.index]) || pressed) {
                    break;
                }
                pressed = event.down;
            }
            if (has_state) {
                io.KeysDown[event.index] = event.down;
                keys_changed.set(event.index);
            }
            modifiers_ = event.modifiers;
            if (event.down) {
                taken.typed.push_back(Typed::key(event.keysym, event.modifiers));
                last = keysym::moves_focus(event.keysym);
                focus_moved_ = last;
            }
        }
        events_.pop_front();
        if (last) {
            break;
        }
    }

    // The backend sampled the buttons as they are now, after the whole batch;
    // the toolkit must see them as they were at this point of the queue.
    for (int button = 0; button < IM_ARRAYSIZE(buttons_); ++button) {
        io.MouseDown[button] = buttons_[button];
    }
    // The pointer is where the events put it; leaving the window is an event
    // too, a move outside it.
    if (pointer_ && (taken.any || !events_.empty())) {
        io.MousePos = *pointer_;
    }
    io.KeyCtrl = (modifiers_ & modifier::control) != 0;
    io.KeyShift = (modifiers_ & modifier::shift) != 0;
    io.KeyAlt = (modifiers_ & modifier::alt) != 0;
    io.KeySuper = (modifiers_ & modifier::super) != 0;
    return taken;
}

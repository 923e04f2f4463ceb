#include "frame/input_queue.hpp"

#include <bitset>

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

void InputQueue::key(int key, bool down, bool ordered)
{
    if (key >= 0 && key < IM_ARRAYSIZE(ImGuiIO::KeysDown)) {
        events_.push_back({.kind = Kind::key, .index = key, .down = down, .ordered = ordered});
    }
}

void InputQueue::character(unsigned codepoint)
{
    events_.push_back({.kind = Kind::character, .codepoint = codepoint});
}

bool InputQueue::feed(ImGuiIO& io)
{
    const bool had_events = !events_.empty();
    std::bitset<IM_ARRAYSIZE(ImGuiIO::KeysDown)> keys_changed;
    std::bitset<IM_ARRAYSIZE(ImGuiIO::MouseDown)> buttons_changed;
    bool clicked = false;
    bool typed = false;
    bool ordered = false;
    bool pressed = false; // an ordered key went down in this frame
    while (!events_.empty()) {
        const Event& event = events_.front();
        if (event.kind == Kind::move) {
            if (clicked) {
                break; // the press or release belongs where the pointer was
            }
            pointer_ = event.position;
        } else if (event.kind == Kind::character) {
            if (ordered) {
                break;
            }
            io.AddInputCharacter(event.codepoint);
            typed = true;
        } else if (event.kind == Kind::button) {
            if (buttons_changed[event.index] || typed) {
                break;
            }
            buttons_[event.index] = event.down;
            buttons_changed.set(event.index);
            clicked = true;
            ordered = true;
        } else if (event.ordered) {
            // After a press, nothing else that orders: the toolkit reads the
            // modifiers once a frame, and Shift let go right after Tab was
            // pressed must still make it Shift+Tab.
            if (keys_changed[event.index] || typed || pressed) {
                break;
            }
            io.KeysDown[event.index] = event.down;
            keys_changed.set(event.index);
            ordered = true;
            pressed = event.down;
        } else {
            io.KeysDown[event.index] = event.down; // its character does the work
        }
        events_.pop_front();
    }

    // The backend sampled the buttons as they are now, after the whole batch;
    // the toolkit must see them as they were at this point of the queue.
    for (int button = 0; button < IM_ARRAYSIZE(buttons_); ++button) {
        io.MouseDown[button] = buttons_[button];
    }
    // The pointer is where the events put it; leaving the window is an event
    // too, a move outside it.
    if (pointer_ && (had_events || !events_.empty())) {
        io.MousePos = *pointer_;
    }
    return had_events;
}

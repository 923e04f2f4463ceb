#pragma once

#include <imgui.h>

#include <deque>
#include <optional>

// Window input kept in order and handed to the toolkit a frame at a time.
//
// Dear ImGui 1.86 reads mouse buttons and keys as a state sampled once per
// frame, so a press and its release that arrive while the window sleeps
// would cancel out. Each frame takes events from the front of the queue
// until one would undo or reorder what the frame already holds: a second
// change of the same button or key, the pointer moving after a click, or
// typed characters mixed with keys that edit or move (Enter, Tab,
// Backspace, shortcuts), or anything of those keys after one is pressed.
// Free of any window system; the shell fills it.
class InputQueue {
  public:
    void move(ImVec2 position);
    void button(int button, bool down);
    // `ordered`: the key acts on text or focus, so it must not share a frame
    // with typed characters nor change twice in one. Plain letter keys are
    // not ordered; their characters carry the meaning.
    void key(int key, bool down, bool ordered);
    void character(unsigned codepoint);

    bool empty() const { return events_.empty(); }

    // Gives `io` the events of one frame. Call after the platform backend's
    // NewFrame, which samples the live pointer and buttons, and before the
    // toolkit's. Returns true when it took any event.
    bool feed(ImGuiIO& io);

  private:
    enum class Kind { move, button, key, character };
    struct Event {
        Kind kind;
        ImVec2 position{};
        int index = 0; // button or key
        bool down = false;
        bool ordered = false;
        unsigned codepoint = 0;
    };

    std::deque<Event> events_;
    std::optional<ImVec2> pointer_;
    bool buttons_[IM_ARRAYSIZE(ImGuiIO::MouseDown)] = {};
};

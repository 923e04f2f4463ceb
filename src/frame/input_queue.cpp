#include "frame/input_queue.hpp"

// Only for where the toolkit's own queue stands: the id of its last event,
// and which it left for its next frame.
#include <imgui_internal.h>

#include <utility>

#include "frame/toolkit_keys.hpp"
#include "keys/keysyms.hpp"

namespace {

// The toolkit's id of the last event it was given.
unsigned last_toolkit_event(const ImGuiIO& io)
{
    return io.Ctx->InputEventsNextEventId - 1;
}

// The toolkit's own text field has the keyboard (where no text engine can
// draw the program's): only then is typed text the toolkit's business too.
bool toolkit_field_edits(const ImGuiIO& io)
{
    const ImGuiContext& g = *io.Ctx;
    return g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId;
}

// Keys the toolkit moves the keyboard with, from widget to widget.
bool moves_around(unsigned sym)
{
    switch (sym) {
    case keysym::left:
    case keysym::right:
    case keysym::up:
    case keysym::down:
    case keysym::keypad_left:
    case keysym::keypad_right:
    case keysym::keypad_up:
    case keysym::keypad_down:
    case keysym::page_up:
    case keysym::page_down:
    case keysym::home:
    case keysym::end:
        return true;
    default:
        return keysym::moves_focus(sym);
    }
}

} // namespace

void InputQueue::move(ImVec2 position)
{
    events_.push_back({.kind = Kind::move, .position = position});
}

void InputQueue::button(int button, bool down)
{
    if (button >= 0 && button < ImGuiMouseButton_COUNT) {
        events_.push_back({.kind = Kind::button, .button = button, .down = down});
    }
}

void InputQueue::wheel(float x, float y)
{
    events_.push_back({.kind = Kind::wheel, .position = ImVec2(x, y)});
}

void InputQueue::focus(bool focused)
{
    events_.push_back({.kind = Kind::focus, .down = focused});
}

void InputQueue::key(Key key)
{
    key.repeat = key.repeat && key.press;
    std::string typed = key.press ? std::move(key.text) : std::string();
    key.text.clear();
    events_.push_back({.kind = Kind::key, .key = std::move(key)});
    text(std::move(typed));
}

void InputQueue::modifiers(unsigned modifiers)
{
    events_.push_back({.kind = Kind::modifiers, .key = {.modifiers = modifiers}});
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

void InputQueue::give_modifiers(ImGuiIO& io, unsigned modifiers)
{
    const unsigned changed = modifiers ^ modifiers_;
    modifiers_ = modifiers;
    const std::pair<unsigned, ImGuiKey> mods[] = {{modifier::control, ImGuiMod_Ctrl},
                                                  {modifier::shift, ImGuiMod_Shift},
                                                  {modifier::alt, ImGuiMod_Alt},
                                                  {modifier::super, ImGuiMod_Super}};
    for (const auto& [mask, mod] : mods) {
        if (changed & mask) {
            io.AddKeyEvent(mod, (modifiers & mask) != 0);
        }
    }
}

void InputQueue::give_key(ImGuiIO& io, const Event& event)
{
    const Key& pressed = event.key;
    const ImGuiKey key = toolkit_key(pressed.keysym);
    if (key == ImGuiKey_None) {
        return;
    }
    if (types_character(key)) {
        // A shortcut's letter goes down only with a modifier that makes it
        // one, and comes up if it went down.
        constexpr unsigned shortcut = modifier::control | modifier::alt | modifier::super;
        if (pressed.press && !pressed.repeat && (pressed.modifiers & shortcut)) {
            down_.insert(key);
            io.AddKeyEvent(key, true);
        } else if (!pressed.press && down_.erase(key)) {
            io.AddKeyEvent(key, false);
        } else if (pressed.repeat && down_.contains(key)) {
            io.AddKeyEvent(key, false);
            io.AddKeyEvent(key, true);
        }
        return;
    }
    if (pressed.repeat) {
        // The toolkit repeats nothing itself: a repeat of a key it moves the
        // keyboard with (any key, while its own field edits) is let up and
        // pressed again, which it spreads over two frames. The rest repeat
        // in the field alone, a burst of them in one frame.
        if (moves_around(pressed.keysym) || toolkit_field_edits(io)) {
            io.AddKeyEvent(key, false);
            io.AddKeyEvent(key, true);
        }
        return;
    }
    io.AddKeyEvent(key, pressed.press);
}

void InputQueue::for_field(ImGuiIO& io, Event event)
{
    for_field_.push_back({last_toolkit_event(io), std::move(event)});
}

void InputQueue::give(ImGuiIO& io)
{
    if (toolkit_backlog_ > 0) {
        return; // the toolkit still spreads what it has over frames
    }
    bool pressed = false; // a key went down in this frame
    bool typed = false;   // text was typed in this frame
    const bool focus_moving = std::exchange(focus_moved_, false);
    while (!events_.empty()) {
        Event& event = events_.front();
        const bool pointer = event.kind == Kind::move || event.kind == Kind::button || event.kind == Kind::wheel ||
                             event.kind == Kind::drop;
        if (focus_moving && pointer) {
            break;
        }
        if ((event.kind == Kind::key || event.kind == Kind::modifiers) && pressed &&
            event.key.modifiers != modifiers_) {
            break; // the modifiers change in the frame after the key's
        }
        bool last = false; // nothing more in this frame after it
        bool stop = false; // it waits for the next frame
        switch (event.kind) {
        case Kind::move:
            io.AddMousePosEvent(event.position.x, event.position.y);
            break;
        case Kind::button:
            if (typed) {
                stop = true; // the click lands after the text, where it was
                break;
            }
            io.AddMouseButtonEvent(event.button, event.down);
            break;
        case Kind::wheel:
            io.AddMouseWheelEvent(event.position.x, event.position.y);
            break;
        case Kind::focus:
            io.AddFocusEvent(event.down);
            if (!event.down) {
                modifiers_ = 0; // the toolkit lets every key go
                down_.clear();
            }
            break;
        case Kind::modifiers:
        case Kind::key:
            give_modifiers(io, event.key.modifiers);
            if (event.kind == Kind::modifiers) {
                break;
            }
            give_key(io, event);
            if (event.key.press) {
                pressed = true;
                last = keysym::moves_focus(event.key.keysym);
                focus_moved_ = last;
                for_field(io, std::move(event));
            }
            break;
        case Kind::text:
            if (toolkit_field_edits(io)) {
                io.AddInputCharactersUTF8(event.text.c_str());
            }
            typed = true;
            for_field(io, std::move(event));
            break;
        case Kind::drop:
            io.AddMousePosEvent(event.position.x, event.position.y);
            for_field(io, std::move(event));
            last = true; // one drop a frame, where the pointer let go of it
            break;
        case Kind::compose:
        case Kind::delete_around:
            for_field(io, std::move(event));
            break;
        }
        if (stop) {
            break;
        }
        events_.pop_front();
        if (last) {
            break;
        }
    }
}

InputQueue::Taken InputQueue::take()
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    toolkit_backlog_ = g.InputEventsQueue.Size;
    const unsigned taken_up_to =
        g.InputEventsQueue.empty() ? g.InputEventsNextEventId - 1 : g.InputEventsQueue[0].EventId - 1;
    Taken taken;
    taken.any = !g.InputEventsTrail.empty();
    while (!for_field_.empty() && for_field_.front().after <= taken_up_to) {
        Event& event = for_field_.front().event;
        taken.any = true;
        switch (event.kind) {
        case Kind::key:
            taken.typed.push_back(Typed::pressed(std::move(event.key)));
            break;
        case Kind::text:
            taken.typed.push_back(Typed::typed_text(std::move(event.text)));
            break;
        case Kind::delete_around:
            taken.typed.push_back(Typed::deleted_around(event.offset, event.count));
            break;
        case Kind::compose:
            composition_ = std::move(event.composition);
            break;
        case Kind::drop:
            taken.dropped = std::move(event.text);
            break;
        default:
            break;
        }
        for_field_.pop_front();
    }
    return taken;
}

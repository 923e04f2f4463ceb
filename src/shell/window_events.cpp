#include "shell/window_events.hpp"

#include <SDL3/SDL.h>
#include <X11/Xlib.h>
#include <imgui.h>

#include <utility>

#include "shell/input_method_connection.hpp"
#include "shell/key_modifiers.hpp"
#include "shell/pixel_scale.hpp"
#include "shell/wayland_window.hpp"
#include "text/utf8.hpp"

namespace {

// The toolkit's mouse buttons: left, right, middle, then the extra ones.
int toolkit_button(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return button - 1;
    }
}

// The input method counts its cursor in characters; the composition in bytes.
int byte_offset(const std::string& utf8, int characters)
{
    DecodedText decoded;
    decode_utf8(utf8, std::string::npos, decoded);
    if (characters <= 0) {
        return 0;
    }
    const auto index = std::min(static_cast<std::size_t>(characters), decoded.characters.size());
    return static_cast<int>(decoded.offsets[index]);
}

// Where a pointer that is not over the window is: a real place for the
// toolkit, unlike "nowhere" (-FLT_MAX). Coming in from nowhere counts as no
// movement, and after the keyboard moved focus the toolkit shows hovering
// again only once the pointer has moved: a pointer warped straight onto a
// button would not light it up.
const ImVec2 outside_the_window(-1.0f, -1.0f);

} // namespace

WindowEvents::WindowEvents(SDL_Window* window, const NativeWindow& native, InputQueue& input,
                           InputMethodConnection& input_method)
    : window_(window), native_(native), input_(input), input_method_(input_method)
{
    if (!native_.on_wayland()) {
        SDL_GetWindowPosition(window, &x, &y);
    }
    focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) == 0) {
        input_.move(outside_the_window);
    }
}

void WindowEvents::x_event(const XEvent& event)
{
    if (auto described = x11::key_of(native_, event)) {
        x_keys_.push_back(std::move(*described));
    } else if (x11::resources_changed(native_, event)) {
        resources_changed = true;
    }
}

void WindowEvents::take(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
        key(event.key);
        break;
    case SDL_EVENT_TEXT_INPUT:
        if (input_method_.sdl_types()) {
            input_method_.sdl_text(event.text.text);
        }
        break;
    case SDL_EVENT_TEXT_EDITING: {
        const std::string text = event.edit.text ? event.edit.text : "";
        input_method_.sdl_composition({text, byte_offset(text, event.edit.start), {}});
        break;
    }
    case SDL_EVENT_MOUSE_MOTION: {
        const float pixels = pixels_per_window_unit(window_);
        input_.move(ImVec2(event.motion.x * pixels, event.motion.y * pixels));
        break;
    }
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (event.button.down) {
            input_method_.button_pressed(); // what is composed stays where it is, before the click
            // Modifiers let go while another window had the keyboard change
            // no key of this one: the window system's word on them now.
            input_.modifiers(modifiers_of(SDL_GetModState()));
        }
        input_.button(toolkit_button(event.button.button), event.button.down);
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        input_.wheel(event.wheel.x, event.wheel.y);
        break;
    case SDL_EVENT_DISPLAY_DESKTOP_MODE_CHANGED:
    case SDL_EVENT_DISPLAY_CURRENT_MODE_CHANGED:
    case SDL_EVENT_DISPLAY_CONTENT_SCALE_CHANGED:
        display_changed = true;
        redraw = true;
        break;
    case SDL_EVENT_QUIT:
        closed = true;
        break;
    default:
        if (event.type >= SDL_EVENT_WINDOW_FIRST && event.type <= SDL_EVENT_WINDOW_LAST) {
            window_event(event.window);
        }
        break;
    }
}

void WindowEvents::end_of_batch()
{
    x_keys_.clear(); // SDL's events for them have all been taken
}

// The X server's description of the key SDL reports, read just before.
std::optional<Key> WindowEvents::x_key_for(const SDL_KeyboardEvent& event)
{
    while (!x_keys_.empty()) {
        Key front = std::move(x_keys_.front());
        x_keys_.pop_front();
        if (front.keycode == event.raw && front.press == event.down) {
            return front;
        }
    }
    return std::nullopt;
}

// Every key goes to the input method, with what the window system says of
// it: the X server's keysym, state and text on X11, SDL's own on Wayland.
void WindowEvents::key(const SDL_KeyboardEvent& event)
{
    std::optional<Key> described = native_.on_wayland() ? wayland::key_of(event) : x_key_for(event);
    if (described && key_filter && key_filter(*described)) {
        return; // a screen reader's own command
    }
    Key key = described ? std::move(*described) : Key{};
    key.press = event.down;
    key.repeat = event.repeat;
    key.modifiers = modifiers_of(event.mod);
    if (input_method_.sdl_types() || !key.press) {
        key.text.clear(); // SDL's input method types, or the key went up
    }
    input_method_.key(std::move(key));
}

void WindowEvents::window_event(const SDL_WindowEvent& event)
{
    switch (event.type) {
    case SDL_EVENT_WINDOW_MOVED:
        if (native_.on_wayland()) {
            break; // a Wayland window's place is never told; SDL's is made up
        }
        x = event.data1;
        y = event.data2;
        if (moved) {
            moved(x, y);
        }
        break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        focused = event.type == SDL_EVENT_WINDOW_FOCUS_GAINED;
        input_.focus(focused);
        redraw = true;
        if (!focused && focus_lost) {
            focus_lost();
        }
        break;
    case SDL_EVENT_WINDOW_MOUSE_ENTER: {
        // SDL sends no motion when the pointer comes back where it left.
        float pointer_x = 0;
        float pointer_y = 0;
        SDL_GetMouseState(&pointer_x, &pointer_y);
        const float pixels = pixels_per_window_unit(window_);
        input_.move(ImVec2(pointer_x * pixels, pointer_y * pixels));
        redraw = true;
        break;
    }
    case SDL_EVENT_WINDOW_MOUSE_LEAVE:
        input_.move(outside_the_window);
        break;
    case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
        closed = true;
        break;
    case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
    case SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED:
        display_changed = true;
        redraw = true;
        repaint = true;
        break;
    default:
        redraw = true; // exposed, resized, shown
        repaint = true;
    }
}

#include "shell/window_events.hpp"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <utility>

#include "shell/input_method.hpp"
#include "shell/key_modifiers.hpp"
#include "shell/pixel_scale.hpp"
#include "shell/wayland_window.hpp"
#include "shell/x11_window.hpp"
#include "text/utf8.hpp"

namespace {

bool is_modifier(int scancode)
{
    return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI;
}

// Keys the toolkit acts on (Enter, Tab, Backspace, arrows, shortcuts) must
// keep their place among typed characters. A plain letter only types.
bool acts_in_order(int scancode, Uint16 mod)
{
    if (is_modifier(scancode) || (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        return true;
    }
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    for (int mapped : io.KeyMap) {
        if (mapped == scancode) {
            return true;
        }
    }
    return false;
}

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

WindowEvents::WindowEvents(SDL_Window* window, InputQueue& input, InputMethod& keys)
    : window_(window), input_(input), keys_(keys), on_wayland_(wayland::is_wayland(window))
{
    if (!on_wayland_) {
        SDL_GetWindowPosition(window, &x, &y);
    }
    focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) == 0) {
        input_.move(outside_the_window);
    }
}

void WindowEvents::take(const SDL_Event& event)
{
    // A Wayland key takes along the text SDL reports right after it.
    if (waiting_key_ && event.type == SDL_TEXTINPUT && !keys_.sdl_types()) {
        waiting_key_->typed = event.text.text;
        route_waiting_key();
        return;
    }
    route_waiting_key();

    switch (event.type) {
    case SDL_SYSWMEVENT:
        // Comes just before SDL's own event for the same key, if any.
        if (const auto described = x11::key_of(window_, *event.syswm.msg)) {
            x_key_consumed_ = key_filter && key_filter(described->event);
            x_key_ = ime::Key{.press = described->event.press,
                              .keysym = described->event.keysym,
                              .keycode = described->event.keycode,
                              .state = described->state,
                              .time_ms = described->event.time_ms,
                              .typed = described->typed};
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key);
        break;
    case SDL_TEXTINPUT:
        if (keys_.sdl_types()) {
            keys_.sdl_text(event.text.text);
        }
        break;
    case SDL_TEXTEDITING: {
        const std::string text = event.edit.text;
        keys_.sdl_composition({text, byte_offset(text, event.edit.start), {}});
        break;
    }
    case SDL_TEXTEDITING_EXT: {
        const std::string text = event.editExt.text ? event.editExt.text : "";
        SDL_free(event.editExt.text);
        keys_.sdl_composition({text, byte_offset(text, event.editExt.start), {}});
        break;
    }
    case SDL_MOUSEMOTION: {
        const float pixels = pixels_per_window_unit(window_);
        input_.move(ImVec2(static_cast<float>(event.motion.x) * pixels, static_cast<float>(event.motion.y) * pixels));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            keys_.button_pressed(); // what is composed stays where it is, before the click
        }
        input_.button(toolkit_button(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        ImGui_ImplSDL2_ProcessEvent(&event);
        redraw = true;
        break;
    case SDL_WINDOWEVENT:
        window_event(event.window);
        break;
    case SDL_QUIT:
        closed = true;
        break;
    default:
        break;
    }
}

void WindowEvents::end_of_batch()
{
    route_waiting_key();
}

// Every key goes to the input method, with what the window system says of
// it: the X server's keysym, state and text on X11, SDL's own on Wayland.
void WindowEvents::key(const SDL_KeyboardEvent& event)
{
    ime::Key key = std::exchange(x_key_, std::nullopt).value_or(ime::Key{});
    bool consumed = std::exchange(x_key_consumed_, false);
    if (on_wayland_) {
        const KeyEvent described = wayland::key_event(event);
        consumed = key_filter && key_filter(described);
        key.keysym = described.keysym;
        key.keycode = described.keycode;
        key.state = described.modifiers;
        key.time_ms = described.time_ms;
    }
    if (consumed) {
        return; // a screen reader's own command
    }
    key.press = event.type == SDL_KEYDOWN;
    key.repeat = event.repeat != 0;
    key.modifiers = modifiers_of(event.keysym.mod);
    key.index = event.keysym.scancode;
    key.ordered = acts_in_order(event.keysym.scancode, event.keysym.mod);
    if (keys_.sdl_types() || !key.press) {
        key.typed.clear(); // SDL's input method types, or the key went up
    }
    if (on_wayland_ && key.press && !keys_.sdl_types()) {
        waiting_key_ = std::move(key); // its text comes next, if any
        return;
    }
    keys_.key(std::move(key));
}

void WindowEvents::route_waiting_key()
{
    if (waiting_key_) {
        keys_.key(*std::exchange(waiting_key_, std::nullopt));
    }
}

void WindowEvents::window_event(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        if (on_wayland_) {
            break; // a Wayland window's place is never told; SDL's is made up
        }
        x = event.data1;
        y = event.data2;
        if (moved) {
            moved(x, y);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        SDL_Event full{};
        full.window = event;
        ImGui_ImplSDL2_ProcessEvent(&full);
        focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        redraw = true;
        if (!focused && focus_lost) {
            focus_lost();
        }
        break;
    }
    case SDL_WINDOWEVENT_ENTER: {
        // SDL sends no motion when the pointer comes back where it left.
        int pointer_x = 0;
        int pointer_y = 0;
        SDL_GetMouseState(&pointer_x, &pointer_y);
        const float pixels = pixels_per_window_unit(window_);
        input_.move(ImVec2(static_cast<float>(pointer_x) * pixels, static_cast<float>(pointer_y) * pixels));
        redraw = true;
        break;
    }
    case SDL_WINDOWEVENT_LEAVE:
        input_.move(outside_the_window);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        closed = true;
        break;
    default:
        redraw = true; // exposed, resized, shown
        repaint = true;
    }
}

#include "shell/window_events.hpp"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <utility>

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

// While the input method composes, these keys edit or end its composition:
// they must not also leave the field, press Add or move the caret.
bool belongs_to_composition(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_TAB:
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
        return true;
    default:
        return false;
    }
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

WindowEvents::WindowEvents(SDL_Window* window, InputQueue& input)
    : input(input), window_(window), on_wayland_(wayland::is_wayland(window))
{
    if (!on_wayland_) {
        SDL_GetWindowPosition(window, &x, &y);
    }
    focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) == 0) {
        input.move(outside_the_window);
    }
}

void WindowEvents::take(const SDL_Event& event)
{
    // SDL reports a key after it asked the input method: late when that
    // took almost as long as SDL waits.
    bool late = false;
    if (event.type == SDL_KEYDOWN && key_read_at_) {
        late = event.key.timestamp - *std::exchange(key_read_at_, std::nullopt) >= input_method_patience_ms;
    }
    if (wait_for_input_method(event, late)) {
        return;
    }
    if (left_with_input_method(event, late)) {
        return;
    }
    if (hold(event)) {
        return;
    }
    switch (event.type) {
    case SDL_SYSWMEVENT:
        // Comes just before SDL's own event for the same key, if any.
        if (const auto key = x11::key_of(window_, *event.syswm.msg)) {
            key_consumed_ = key_filter && key_filter(key->event);
            typed_by_key_ = text_input_on ? std::string() : key->typed;
            keysym_by_key_ = key->event.keysym;
            if (key->event.press) {
                // The last press SDL read and never reported, the input
                // method took: it is composing, though it may not have said
                // so yet.
                input_method_took_key_ = input_method_took_key_ || key_read_at_.has_value();
                key_read_at_ = event.syswm.timestamp;
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event);
        break;
    case SDL_TEXTINPUT:
        type(event.text.text);
        break;
    case SDL_TEXTEDITING: {
        input_method_took_key_ = false;
        const std::string text = event.edit.text;
        compose({text, byte_offset(text, event.edit.start)});
        break;
    }
    case SDL_TEXTEDITING_EXT: {
        input_method_took_key_ = false;
        const std::string text = event.editExt.text ? event.editExt.text : "";
        SDL_free(event.editExt.text);
        compose({text, byte_offset(text, event.editExt.start)});
        break;
    }
    case SDL_MOUSEMOTION: {
        const float pixels = pixels_per_window_unit(window_);
        input.move(ImVec2(static_cast<float>(event.motion.x) * pixels, static_cast<float>(event.motion.y) * pixels));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        input.button(toolkit_button(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        ImGui_ImplSDL2_ProcessEvent(&event);
        redraw = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
            if (on_wayland_) {
                break; // a Wayland window's place is never told; SDL's is made up
            }
            x = event.window.data1;
            y = event.window.data2;
            if (moved) {
                moved(x, y);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ImGui_ImplSDL2_ProcessEvent(&event);
            focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            redraw = true;
            if (!focused && focus_lost) {
                focus_lost();
            }
            break;
        case SDL_WINDOWEVENT_ENTER: {
            // SDL sends no motion when the pointer comes back where it left.
            int pointer_x = 0;
            int pointer_y = 0;
            SDL_GetMouseState(&pointer_x, &pointer_y);
            const float pixels = pixels_per_window_unit(window_);
            input.move(ImVec2(static_cast<float>(pointer_x) * pixels, static_cast<float>(pointer_y) * pixels));
            redraw = true;
            break;
        }
        case SDL_WINDOWEVENT_LEAVE:
            input.move(outside_the_window);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closed = true;
            break;
        default:
            redraw = true; // exposed, resized, shown
            repaint = true;
        }
        break;
    case SDL_QUIT:
        closed = true;
        break;
    default:
        break;
    }
}

// SDL gives the input method 300 ms to answer a key. Past that, SDL takes
// the key for the program as well, though the input method still has it and
// may compose it: on a busy machine a letter typed into a composition would
// show twice, once composed and once plain. While a composition is open,
// such a key and its text are the input method's.
bool WindowEvents::left_with_input_method(const SDL_Event& event, bool late)
{
    const bool its_text = event.type == SDL_TEXTINPUT && std::exchange(dropping_key_text_, false);
    dropping_key_text_ = false;
    if (its_text) {
        return true;
    }
    const bool composing = composition.open() || input_method_took_key_;
    if (!late || !text_input_on || !composing) {
        return false;
    }
    key_consumed_ = false;
    typed_by_key_.clear();
    dropping_key_text_ = true;
    return true;
}

// A late key while nothing is composed may be the program's alone, or the
// first of a composition from an input method that is slow to answer (one
// loading its tables at its first key, on a busy machine): the letter would
// show plain as well as composed. Such a key, and the keys after it, wait
// for the input method's word. A composition or a commit says it took them;
// a key it answers in time, a click, the focus leaving, or two seconds of
// silence say it did not, and they are typed, in order. (A modifier says
// nothing: it may be the start of a capital the input method composes.)
bool WindowEvents::wait_for_input_method(const SDL_Event& event, bool late)
{
    const bool its_text = event.type == SDL_TEXTINPUT && std::exchange(late_text_next_, false);
    late_text_next_ = false;
    if (late_.empty()) {
        const bool composing = composition.open() || input_method_took_key_;
        if (!late || !text_input_on || composing || acts_in_order(event.key.keysym.scancode, event.key.keysym.mod)) {
            return false; // Enter, Tab, a shortcut: none starts a composition
        }
        late_since_ = clock();
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!late && !is_modifier(event.key.keysym.scancode)) {
            replay(std::exchange(late_, {}), false); // it answers again, and let this key through
            return false;
        }
        late_text_next_ = true;
        break;
    case SDL_KEYUP:
        break;
    case SDL_TEXTINPUT:
        if (!its_text) {
            replay(std::exchange(late_, {}), true); // its commit
            return false;
        }
        break;
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT: {
        const char* text = event.type == SDL_TEXTEDITING ? event.edit.text : event.editExt.text;
        if (text && *text) {
            replay(std::exchange(late_, {}), true); // composing
        }
        return false;
    }
    case SDL_MOUSEBUTTONDOWN:
        replay(std::exchange(late_, {}), false);
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            replay(std::exchange(late_, {}), false);
        }
        return false;
    default:
        return false;
    }
    late_.push_back(held_input(event));
    return true;
}

// A held key takes along what the X server said of it, which the next key
// would overwrite.
WindowEvents::HeldInput WindowEvents::held_input(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return {event, false, {}};
    }
    return {event, std::exchange(key_consumed_, false), std::exchange(typed_by_key_, std::string()),
            std::exchange(keysym_by_key_, 0u)};
}

// Gives held keys and text to the toolkit, in order. Keys the input method
// took leave only their releases, so that no key stays down for the toolkit.
void WindowEvents::replay(std::vector<HeldInput> held, bool taken_by_input_method)
{
    if (held.empty()) {
        return;
    }
    const bool consumed = std::exchange(key_consumed_, false);
    std::string typed = std::exchange(typed_by_key_, std::string());
    const unsigned keysym = std::exchange(keysym_by_key_, 0u);
    for (HeldInput& input : held) {
        switch (input.event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (taken_by_input_method && input.event.type == SDL_KEYDOWN) {
                break;
            }
            key_consumed_ = input.consumed;
            typed_by_key_ = std::move(input.typed);
            keysym_by_key_ = input.keysym;
            key(input.event);
            break;
        case SDL_TEXTINPUT:
            if (!taken_by_input_method) {
                type(input.event.text.text);
            }
            break;
        default:
            break;
        }
    }
    key_consumed_ = consumed;
    typed_by_key_ = std::move(typed);
    keysym_by_key_ = keysym;
}

// A key that the input method lets through while it composes ends the
// composition: it commits it (Korean, at a space) or drops it. SDL reports
// the key at once, but what the input method said of the composition only
// after every X event it read in the same go, so the space would come
// before the syllable it ended. Such a key, and the keys after it, wait for
// the end of the batch.
bool WindowEvents::hold(const SDL_Event& event)
{
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    const bool its_text = event.type == SDL_TEXTINPUT && last_held_was_key_down_;
    last_held_was_key_down_ = false;
    if (!key && !its_text) {
        return false;
    }
    const bool starts = held_.empty() && event.type == SDL_KEYDOWN && composition.open() &&
                        !belongs_to_composition(event.key.keysym.scancode) && !event.key.repeat;
    if (held_.empty() && !starts) {
        return false;
    }
    held_.push_back(held_input(event));
    last_held_was_key_down_ = event.type == SDL_KEYDOWN;
    return true;
}

void WindowEvents::end_of_batch()
{
    // What it composes, it says at the end of the batch that took the key;
    // one that takes a key and says nothing (a switch of mode) composes
    // nothing.
    input_method_took_key_ = false;
    key_read_at_.reset();
    last_held_was_key_down_ = false;
    late_text_next_ = false;
    if (!late_.empty() && clock() - late_since_ >= input_method_word_ms) {
        replay(std::exchange(late_, {}), false);
    }
    replay(std::exchange(held_, {}), false);
}

void WindowEvents::key(const SDL_Event& event)
{
    unsigned keysym = std::exchange(keysym_by_key_, 0u);
    if (on_wayland_) {
        const KeyEvent described = wayland::key_event(event.key);
        key_consumed_ = key_filter && key_filter(described);
        keysym = described.keysym;
    }
    const bool consumed = std::exchange(key_consumed_, false);
    const std::string typed = std::exchange(typed_by_key_, std::string());
    const int scancode = event.key.keysym.scancode;
    const bool down = event.type == SDL_KEYDOWN;
    if (consumed || (down && composition.open() && belongs_to_composition(scancode))) {
        // Nothing for the toolkit.
    } else {
        input.key(scancode, down, acts_in_order(scancode, event.key.keysym.mod), keysym,
                  modifiers_of(event.key.keysym.mod), event.key.repeat != 0);
    }
    if (down) {
        type(typed);
    }
}

void WindowEvents::type(const std::string& utf8)
{
    input.text(utf8);
}

void WindowEvents::compose(Composition text)
{
    if (text != composition) {
        composition = text;
        input.compose(std::move(text));
        redraw = true;
    }
}

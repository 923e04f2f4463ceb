/*
 * Carries what the edited field asks out to an input method and brings typed text back into the
 * input queue, by one of two routes. The constructor picks a framework and gives its client, or
 * null, to the router. After each frame, follow asks the router whether it has an input method,
 * then either hands it the whole field or switches SDL's text input on and off. On SDL's route the
 * last composition and caret are kept here, to spot changes and to save unfinished text when
 * typing stops.
 */
#include "shell/input_method_connection.hpp"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "frame/input_queue.hpp"
#include "ime/choice.hpp"
#include "ime/fcitx_client.hpp"
#include "ime/ibus_client.hpp"
#include "shell/pixel_scale.hpp"

namespace {

std::unique_ptr<ime::FrameworkClient> connect(ime::Framework framework, bool on_wayland)
{
    switch (framework) {
    case ime::Framework::ibus:
        return ime::connect_ibus();
    case ime::Framework::fcitx:
        return ime::connect_fcitx(on_wayland);
    default:
        return nullptr;
    }
}

} // namespace

// Runs before the window system is known, so it reads the environment as for X11; on Wayland the
// constructor chooses again and drops this answer.
ime::Framework InputMethodConnection::choose_before_opening()
{
    return ime::choose(ime::setting_from_environment(false), ime::runs);
}

InputMethodConnection::InputMethodConnection(SDL_Window* window, const NativeWindow& native, InputQueue& input,
                                             ime::Framework chosen_before_opening)
    : window_(window), on_wayland_(native.on_wayland()), input_(input)
{
    // On Wayland GTK takes only the framework GTK_IM_MODULE names.
    const ime::Framework framework =
        on_wayland_ ? ime::choose(ime::setting_from_environment(true), ime::runs) : chosen_before_opening;
    router_ = std::make_unique<ime::KeyRouter>(input_, connect(framework, on_wayland_));
    // SDL's text input stays off until a field asks for it, and for good
    // where the program's own input method client runs.
    SDL_StopTextInput(window_);
}

InputMethodConnection::~InputMethodConnection() = default;

void InputMethodConnection::sdl_text(const std::string& text)
{
    input_.text(text);
}

void InputMethodConnection::sdl_composition(Composition composition)
{
    // An unchanged composition is not queued twice. The copy comes before the move, because
    // stop_sdl_typing needs its text later.
    if (composition != sdl_composition_) {
        sdl_composition_ = composition;
        input_.compose(std::move(composition));
    }
}

void InputMethodConnection::follow(const EditedField& asked, int window_x, int window_y, bool window_focused)
{
    const bool wanted = asked.wanted && window_focused;
    // The field's caret is in pixels; input methods count in window units.
    const float pixels = pixels_per_window_unit(window_);
    if (router_->has_input_method()) {
        if (!wanted) {
            router_->focus(std::nullopt);
            return;
        }
        ime::Field field;
        field.id = asked.field;
        field.digits = asked.digits;
        const bool relative = on_wayland_;
        const int origin_x = relative ? 0 : window_x;
        const int origin_y = relative ? 0 : window_y;
        // Off Wayland the caret is told in screen coordinates, so the window's place is added. The
        // corner is rounded down and the size up, to at least 1: at 2 pixels a unit, x 301 gives
        // 150 and a width of 1 gives 1.
        field.caret = {origin_x + static_cast<int>(std::floor(asked.caret_x / pixels)),
                       origin_y + static_cast<int>(std::floor(asked.caret_y / pixels)),
                       std::max(1, static_cast<int>(std::ceil(asked.caret_width / pixels))),
                       std::max(1, static_cast<int>(std::ceil(asked.caret_height / pixels))),
                       relative,
                       pixels};
        field.surrounding = asked.surrounding;
        field.cursor = asked.cursor;
        field.anchor = asked.anchor;
        router_->focus(field);
        return;
    }

    // SDL learns the kind of text only as typing starts, so moving from a text field to a digits
    // field starts it again.
    if (wanted != sdl_typing_ || (wanted && asked.digits != sdl_digits_)) {
        wanted ? start_sdl_typing(asked.digits) : stop_sdl_typing();
    }
    if (!sdl_typing_) {
        return;
    }
    const int caret[4] = {
        static_cast<int>(std::floor(asked.caret_x)),
        static_cast<int>(std::floor(asked.caret_y)),
        std::max(1, static_cast<int>(std::ceil(asked.caret_width))),
        std::max(1, static_cast<int>(std::ceil(asked.caret_height))),
    };
    // SDL is told only of a caret that moved or changed size. After a start the stored values are
    // -1, which a width of at least 1 never equals, so the first caret is always sent.
    if (!std::equal(std::begin(caret), std::end(caret), std::begin(caret_))) {
        std::copy(std::begin(caret), std::end(caret), std::begin(caret_));
        SDL_Rect rect{static_cast<int>(caret[0] / pixels), static_cast<int>(caret[1] / pixels),
                      std::max(1, static_cast<int>(caret[2] / pixels)),
                      std::max(1, static_cast<int>(caret[3] / pixels))};
        SDL_SetTextInputArea(window_, &rect, 0);
    }
}

void InputMethodConnection::focus_lost()
{
    if (router_->has_input_method()) {
        router_->focus(std::nullopt);
    } else if (sdl_typing_) {
        // Done at once, without waiting for the next frame; follow then finds typing already off.
        stop_sdl_typing();
    }
}

// The input method is told what the field holds: digits bring up a
// compositor's number pad, as GTK's content purpose does.
void InputMethodConnection::start_sdl_typing(bool digits)
{
    const SDL_PropertiesID properties = SDL_CreateProperties();
    SDL_SetNumberProperty(properties, SDL_PROP_TEXTINPUT_TYPE_NUMBER,
                          digits ? SDL_TEXTINPUT_TYPE_NUMBER : SDL_TEXTINPUT_TYPE_TEXT);
    SDL_StartTextInputWithProperties(window_, properties);
    SDL_DestroyProperties(properties);
    sdl_typing_ = true;
    sdl_digits_ = digits;
    std::fill(std::begin(caret_), std::end(caret_), -1); // told afresh
}

void InputMethodConnection::stop_sdl_typing()
{
    // What is being composed stays, as typed: the input method forgets it
    // when text input stops, and anything it commits after that is dropped.
    if (sdl_composition_.open()) {
        // The text is queued before the composition is emptied. Emptying it clears the copy kept
        // here too, so a second stop cannot type the same text again.
        input_.text(sdl_composition_.text);
        sdl_composition({});
    }
    SDL_StopTextInput(window_);
    sdl_typing_ = false;
}

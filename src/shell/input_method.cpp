#include "shell/input_method.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "shell/pixel_scale.hpp"
#include "shell/wayland_window.hpp"
#include "shell/window_events.hpp"

InputMethod::InputMethod(SDL_Window* window, WindowEvents& events) : window_(window), events_(events)
{
    SDL_StopTextInput();
    wayland::keep_typed_text(window_);
    events_.text_input_on = false;
}

void InputMethod::follow(const TextInput& asked)
{
    const bool wanted = asked.wanted && events_.focused;
    if (wanted != on_) {
        wanted ? start() : stop();
    }
    if (!on_) {
        return;
    }
    const int caret[4] = {
        static_cast<int>(std::floor(asked.caret_x)),
        static_cast<int>(std::floor(asked.caret_y)),
        std::max(1, static_cast<int>(std::ceil(asked.caret_width))),
        std::max(1, static_cast<int>(std::ceil(asked.caret_height))),
    };
    if (!std::equal(std::begin(caret), std::end(caret), std::begin(caret_))) {
        std::copy(std::begin(caret), std::end(caret), std::begin(caret_));
        // The field's caret is in pixels; the input method counts in window units.
        const float pixels = pixels_per_window_unit(window_);
        SDL_Rect rect{static_cast<int>(caret[0] / pixels), static_cast<int>(caret[1] / pixels),
                      std::max(1, static_cast<int>(caret[2] / pixels)),
                      std::max(1, static_cast<int>(caret[3] / pixels))};
        SDL_SetTextInputRect(&rect);
    }
}

void InputMethod::focus_lost()
{
    if (on_) {
        stop();
    }
}

void InputMethod::start()
{
    SDL_StartTextInput();
    on_ = true;
    events_.text_input_on = true;
    std::fill(std::begin(caret_), std::end(caret_), -1); // told afresh
}

void InputMethod::stop()
{
    // What is being composed stays, as typed: the input method forgets it
    // when text input stops, and anything it commits after that is dropped.
    if (events_.composition.open()) {
        events_.type(events_.composition.text);
        events_.compose({});
    }
    SDL_StopTextInput();
    wayland::keep_typed_text(window_);
    on_ = false;
    events_.text_input_on = false;
}

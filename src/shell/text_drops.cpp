#include "shell/text_drops.hpp"

#include <SDL3/SDL.h>

#include "frame/input_queue.hpp"
#include "shell/pixel_scale.hpp"

namespace {

// The line ends left in a piece of the drop, for the one line of a field.
void join_lines(std::string& text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
}

} // namespace

bool TextDrops::take(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_EVENT_DROP_BEGIN:
        dropped_.reset();
        return true;
    case SDL_EVENT_DROP_POSITION:
        over_ = ImVec2(event.drop.x, event.drop.y);
        return true;
    case SDL_EVENT_DROP_TEXT: {
        // SDL splits the text at line ends: the lines of one drop come
        // together again as the one line of a field.
        std::string line = event.drop.data ? event.drop.data : "";
        join_lines(line);
        dropped_ = dropped_ ? *dropped_ + " " + line : line;
        over_ = ImVec2(event.drop.x, event.drop.y);
        return true;
    }
    case SDL_EVENT_DROP_FILE:
        return true;
    case SDL_EVENT_DROP_COMPLETE:
        if (dropped_) {
            const float pixels = pixels_per_window_unit(window_);
            input_.drop(std::move(*dropped_), ImVec2(over_.x * pixels, over_.y * pixels));
        }
        dropped_.reset();
        return true;
    default:
        return false;
    }
}

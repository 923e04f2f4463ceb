#pragma once

#include <imgui.h>

#include <optional>
#include <string>

#include <SDL3/SDL_events.h>

class InputQueue;

// Text dropped on the window from another program, as SDL reads it: XDND
// on X11, a drag's offer of text/plain on Wayland. SDL hands it over a line
// at a time, and says where the drag is while it moves over the window.
class TextDrops {
  public:
    TextDrops(SDL_Window* window, InputQueue& input) : window_(window), input_(input) {}

    // True when the event was a drop's, taken here.
    bool take(const SDL_Event& event);

  private:
    SDL_Window* window_;
    InputQueue& input_;
    std::optional<std::string> dropped_; // the lines so far, joined
    ImVec2 over_;                        // in the window's units
};

#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <utility>

#include <SDL_events.h>

class InputQueue;

// Text dropped on the window from another program. SDL 2.26 reads it on
// X11 (XDND, as text/plain) and hands it over a line at a time, with no
// place; the place is where the drag last was, as the XDND source told it.
// On Wayland SDL takes only files: no text comes.
class TextDrops {
  public:
    TextDrops(SDL_Window* window, InputQueue& input) : window_(window), input_(input) {}

    // True when the event was a drop's, taken here.
    bool take(const SDL_Event& event);

  private:
    void drag_at(const SDL_SysWMmsg& message);
    ImVec2 place() const;

    SDL_Window* window_;
    InputQueue& input_;
    std::optional<std::string> dropped_;      // the lines so far, joined
    std::optional<std::pair<int, int>> over_; // on the screen, in pixels
    unsigned long position_atom_ = 0;         // XdndPosition, once known
};

#pragma once

#include "frame/frame.hpp"

struct SDL_Window;
struct WindowEvents;

// Text input, and with it the input method, on only while a field is being
// edited in the focused window; the caret's place told to the input method
// whenever it moves, so that its candidate window opens just under it.
class InputMethod {
  public:
    // SDL starts text input by itself when it starts: it is stopped here
    // until a field asks for it.
    InputMethod(SDL_Window* window, WindowEvents& events);

    // After each frame: follows what the field being edited asks.
    void follow(const TextInput& asked);

    // The window lost the desktop's focus: a composition in progress is
    // kept as typed, and nothing the input method still sends for it counts.
    void focus_lost();

  private:
    void start();
    void stop();

    SDL_Window* window_;
    WindowEvents& events_;
    bool on_ = false;
    int caret_[4] = {-1, -1, -1, -1}; // x, y, width, height as last told
};

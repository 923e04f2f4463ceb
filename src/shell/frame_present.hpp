#pragma once

#include "shell/shown_picture.hpp"

struct SDL_Window;

// Puts drawn frames on the screen. A swap sends the whole window; under
// X11, where GLX offers GLX_MESA_copy_sub_buffer (Mesa's drivers, the
// software renderer among them), only the part that changed is copied from
// the back buffer. The back buffer then always holds what the window
// shows, which a swap would leave undefined: a frame can draw only its
// changed part over it.
class FramePresenter {
  public:
    explicit FramePresenter(SDL_Window* window);

    // Whether a frame may draw only part of the window.
    bool shows_parts() const { return copy_part_ != nullptr; }

    // Shows `part` of the back buffer of a window `height` pixels high; the
    // whole back buffer when parts are not shown.
    void show(const PixelRect& part, int height);

  private:
    using CopyPart = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    SDL_Window* window_;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    CopyPart copy_part_ = nullptr;
};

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

    // Before drawing a frame `width` x `height` pixels large: whether the
    // back buffer holds what the window shows, so that the frame may draw
    // only a part of itself. Otherwise it must be drawn whole.
    bool holds_what_is_shown(int width, int height);

    // Shows `part` of the back buffer of a window `height` pixels high; the
    // whole back buffer when parts are not shown. False when the window
    // system refused it: the window may show anything, and the next frame
    // must be drawn whole.
    [[nodiscard]] bool show(const PixelRect& part, int height);

  private:
    using CopyPart = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    SDL_Window* window_;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    CopyPart copy_part_ = nullptr;
    int width_ = 0; // of the back buffer
    int height_ = 0;
    int refused_in_a_row_ = 0;
};

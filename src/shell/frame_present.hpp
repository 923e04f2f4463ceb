#pragma once

#include <cstdint>
#include <vector>

#include "frame/shown_picture.hpp"
#include "shell/native_window.hpp"

struct SDL_Window;

// Puts drawn frames on the screen. A swap sends the whole window. Under X11
// only the part that changed is sent, from the back buffer, which then
// always holds what the window shows (a swap would leave it undefined), so
// that a frame can draw only its changed part over it:
// - a small part, such as a typed letter, is read back and sent as a plain
//   image, without waiting for the X server's answer: the key's round trip
//   stays the X server's and ours alone;
// - a large one goes through GLX_MESA_copy_sub_buffer where GLX offers it
//   (Mesa's drivers, the software renderer among them), which shares memory
//   with the X server instead of writing every pixel down the socket.
class FramePresenter {
  public:
    FramePresenter(SDL_Window* window, const NativeWindow& native);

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

    void put(const PixelRect& part, int height);
    bool copy(const PixelRect& part, int height);

    SDL_Window* window_;
    void* display_ = nullptr;
    unsigned long window_id_ = 0;
    unsigned long drawable_ = 0; // GLX's, for the copy
    CopyPart copy_part_ = nullptr;
    void* put_gc_ = nullptr;
    void* put_visual_ = nullptr;
    int put_depth_ = 0;
    std::vector<std::uint32_t> pixels_; // of the part being sent
    int width_ = 0;                     // of the back buffer
    int height_ = 0;
    int copy_refusals_in_a_row_ = 0;
    int put_refusals_ = 0;
};

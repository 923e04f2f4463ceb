#include "shell/frame_present.hpp"

#include <GL/gl.h>
#include <SDL3/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string_view>

namespace {

// Up to this many pixels a part is sent as an image of its own: a letter,
// a line of text, a lit button. Beyond it, writing every pixel down the
// socket costs more than the copy's wait for the X server.
constexpr long largest_part_put = 256 * 256;

bool listed(const char* extensions, std::string_view name)
{
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const auto end = rest.find(' ');
        if (rest.substr(0, end) == name) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

// A window resized just as Mesa looked at its size leaves the back buffer
// and the window of different sizes until the next swap; a copy can then
// reach past the buffer, and the X server refuses it. Xlib's own handler
// would end the program for that: a refused copy or image only costs a
// frame. A copy's refusal is awaited; an image's arrives whenever Xlib next
// reads the connection.
bool copying = false;
bool copy_refused = false;
bool put_refused = false;
XErrorHandler handler_before = nullptr;

int on_x_error(Display* display, XErrorEvent* error)
{
    if (copying) {
        copy_refused = true;
        return 0;
    }
    if (error->request_code == X_PutImage) { // only frames are sent that way
        put_refused = true;
        return 0;
    }
    return handler_before ? handler_before(display, error) : 0;
}

template <typename Function> Function gl_function(const char* name)
{
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Whether a 32-bit pixel read back as BGRA is the window's own pixel: a
// true-colour visual of 8 bits a channel, stored in 32 bits.
bool takes_bgra(Display* display, const XWindowAttributes& window)
{
    const Visual* visual = window.visual;
    if (window.depth != 24 && window.depth != 32) {
        return false;
    }
    if (visual->c_class != TrueColor || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff) {
        return false;
    }
    XImage* probe = XCreateImage(display, window.visual, window.depth, ZPixmap, 0, nullptr, 1, 1, 32, 0);
    const bool stored_in_32_bits = probe && probe->bits_per_pixel == 32;
    if (probe) {
        XDestroyImage(probe);
    }
    return stored_in_32_bits;
}

} // namespace

FramePresenter::FramePresenter(SDL_Window* window, const NativeWindow& native) : window_(window)
{
    if (!native.on_x11()) {
        return;
    }
    Display* display = native.x_display;
    display_ = display;
    window_id_ = native.x_window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window_id_, &attributes) && takes_bgra(display, attributes)) {
        put_gc_ = XCreateGC(display, window_id_, 0, nullptr);
        put_visual_ = attributes.visual;
        put_depth_ = attributes.depth;
    }
    // Only on GLX, with the current context's own drawable: SDL may have
    // made its context through EGL instead.
    using CurrentDrawable = unsigned long (*)();
    using Extensions = const char* (*)(void* display, int screen);
    const auto current_drawable = gl_function<CurrentDrawable>("glXGetCurrentDrawable");
    const auto extensions = gl_function<Extensions>("glXQueryExtensionsString");
    if (current_drawable && extensions && current_drawable() != 0 &&
        listed(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) {
        drawable_ = current_drawable();
        copy_part_ = gl_function<CopyPart>("glXCopySubBufferMESA");
    }
    if ((copy_part_ || put_gc_) && !handler_before) {
        handler_before = XSetErrorHandler(on_x_error);
    }
    SDL_GetWindowSizeInPixels(window, &width_, &height_);
}

bool FramePresenter::holds_what_is_shown(int width, int height)
{
    if (put_refused) {
        put_refused = false;
        if (++put_refusals_ == 2) { // no accident: the window goes on without images
            XFreeGC(static_cast<Display*>(display_), static_cast<GC>(put_gc_));
            put_gc_ = nullptr;
        }
        return false;
    }
    if (!copy_part_ && !put_gc_) {
        return false;
    }
    if (width == width_ && height == height_) {
        return true;
    }
    // Mesa's GLX looks at the window's size again only after a swap: a
    // frame drawn for a new size would go to a buffer of the old one, and
    // its copy would reach past it (the X server refuses that). The swap
    // shows the back buffer, which is what the window showed, and the
    // buffer comes back at the new size, to be drawn whole.
    SDL_GL_SwapWindow(window_);
    width_ = width;
    height_ = height;
    return false;
}

bool FramePresenter::show(const PixelRect& part, int height)
{
    const long pixels = static_cast<long>(part.width()) * part.height();
    if (put_gc_ && (pixels <= largest_part_put || !copy_part_)) {
        put(part, height);
        return true;
    }
    if (copy_part_) {
        return copy(part, height);
    }
    SDL_GL_SwapWindow(window_);
    return true;
}

void FramePresenter::put(const PixelRect& part, int height)
{
    const int width = part.width();
    const int rows = part.height();
    if (width <= 0 || rows <= 0) {
        return;
    }
    pixels_.resize(static_cast<std::size_t>(width) * rows);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(part.x0, height - part.y1, width, rows, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
    // GL counts rows from the bottom, X from the top.
    const auto row = [&](int y) { return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width; };
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(row(top), row(top) + width, row(bottom));
    }
    for (std::uint32_t& pixel : pixels_) {
        pixel |= 0xff000000u; // opaque, even on a visual with alpha
    }
    auto* display = static_cast<Display*>(display_);
    XImage* image = XCreateImage(display, static_cast<Visual*>(put_visual_), put_depth_, ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels_.data()), width, rows, 32, width * 4);
    if (!image) {
        return;
    }
    image->byte_order = LSBFirst; // B, G, R, A in memory, whatever this machine's order
    XPutImage(display, window_id_, static_cast<GC>(put_gc_), image, 0, 0, part.x0, part.y0, width, rows);
    image->data = nullptr; // ours, not Xlib's to free
    XDestroyImage(image);
    // Sent now, and not awaited: the next event wait sees any refusal.
    XFlush(display);
}

bool FramePresenter::copy(const PixelRect& part, int height)
{
    copying = true;
    copy_refused = false;
    // GLX counts rows from the bottom.
    copy_part_(display_, drawable_, part.x0, height - part.y1, part.width(), part.height());
    XSync(static_cast<Display*>(display_), False); // any refusal arrives now
    copying = false;
    if (!copy_refused) {
        copy_refusals_in_a_row_ = 0;
        return true;
    }
    width_ = -1; // swap before the next frame, which then has a buffer of the window's size
    if (++copy_refusals_in_a_row_ == 2) {
        copy_part_ = nullptr; // not a passing resize: no copies from now on
    }
    return false;
}

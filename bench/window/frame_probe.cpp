// Loaded into Chorely with LD_PRELOAD by keystroke_latency.sh, so that the
// program itself carries no timing code: notes, on the monotonic clock the
// benchmark's own key presses are timed on, when the main thread's wait
// returns, when each frame starts, when its drawing starts, when the buffer
// swap starts and ends, and the process's CPU time (llvmpipe's threads
// included) at each.
//
// The places are the calls the shell makes through the dynamic linker once
// per loop or frame: g_poll (the event wait), SDL_CaptureMouse (the shell's
// first word to SDL in a frame), glClear
// (the toolkit's work done, drawing starts) and SDL_GL_SwapWindow, or what
// stands for it under X11: the copy of a large changed part (the shell finds
// glXCopySubBufferMESA through SDL_GL_GetProcAddress, which hands it this
// file's stand-in), or the read-back of a small one (glReadPixels) up to the
// image's sending (XPutImage).
// Lines go to the file named by CHORELY_FRAME_PROBE_LOG:
//   KIND MONOTONIC_NS PROCESS_CPU_NS
#include <SDL3/SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

std::int64_t ns(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int log_fd()
{
    static const int fd = [] {
        const char* path = std::getenv("CHORELY_FRAME_PROBE_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

bool on_main_thread()
{
    return gettid() == getpid();
}

void note(const char* kind)
{
    if (log_fd() < 0 || !on_main_thread()) {
        return;
    }
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "%s %lld %lld\n", kind, static_cast<long long>(ns(CLOCK_MONOTONIC)),
                      static_cast<long long>(ns(CLOCK_PROCESS_CPUTIME_ID)));
    if (write(log_fd(), line, static_cast<std::size_t>(length)) < 0) {
        // Nothing to be done about a lost line.
    }
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using CopyPart = void (*)(void*, unsigned long, int, int, int, int);
CopyPart real_copy_part = nullptr;

void copy_part(void* display, unsigned long drawable, int x, int y, int width, int height)
{
    note("swap");
    real_copy_part(display, drawable, x, y, width, height);
    note("swapped");
}

} // namespace

extern "C" {

gint g_poll(GPollFD* fds, guint count, gint timeout)
{
    static const auto real = next<gint (*)(GPollFD*, guint, gint)>("g_poll");
    const gint ready = real(fds, count, timeout);
    note(ready > 0 ? "woken" : "timed_out");
    return ready;
}

bool SDL_CaptureMouse(bool enabled)
{
    static const auto real = next<bool (*)(bool)>("SDL_CaptureMouse");
    note("frame");
    return real(enabled);
}

void glClear(GLbitfield mask)
{
    static const auto real = next<void (*)(GLbitfield)>("glClear");
    note("draw");
    real(mask);
}

SDL_FunctionPointer SDL_GL_GetProcAddress(const char* name)
{
    static const auto real = next<SDL_FunctionPointer (*)(const char*)>("SDL_GL_GetProcAddress");
    const SDL_FunctionPointer found = real(name);
    if (found && std::string_view(name) == "glXCopySubBufferMESA") {
        real_copy_part = reinterpret_cast<CopyPart>(found);
        return reinterpret_cast<SDL_FunctionPointer>(&copy_part);
    }
    return found;
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
{
    static const auto real = next<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    note("swap");
    real(x, y, width, height, format, type, pixels);
}

int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int from_x, int from_y, int to_x, int to_y,
              unsigned int width, unsigned int height)
{
    static const auto real =
        next<int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int)>("XPutImage");
    const int result = real(display, drawable, gc, image, from_x, from_y, to_x, to_y, width, height);
    note("swapped");
    return result;
}

bool SDL_GL_SwapWindow(SDL_Window* window)
{
    static const auto real = next<bool (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    note("swap");
    const bool swapped = real(window);
    note("swapped");
    return swapped;
}
}

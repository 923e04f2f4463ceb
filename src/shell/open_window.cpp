#include "shell/open_window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shell/x11_window.hpp"

namespace {

// SDL 2.26 takes X11 whenever DISPLAY is set, XWayland's too: a Wayland
// session is asked for first, by name. SDL_VIDEODRIVER set by the user
// wins over both.
std::vector<const char*> drivers_to_try()
{
    if (std::getenv("SDL_VIDEODRIVER")) {
        return {nullptr};
    }
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (wayland_display && *wayland_display) {
        return {"wayland", "x11"};
    }
    return {"x11"};
}

OpenedWindow try_driver(const char* driver, const std::string& title, int width, int height)
{
    if (driver) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {.error = SDL_GetError()};
    }
    // Under X11 a frame draws only the part of the window it changes, a
    // line of text or a button. Mesa's software renderer hands every frame
    // to threads of its own, and waking them costs more than those few
    // pixels: up to 3 ms a frame on a busy machine, against 0.3 ms drawn in
    // the calling thread. Read when the renderer starts; one set by the
    // user wins.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        setenv("LP_NUM_THREADS", "0", 0);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Hidden until it has its size for the screen's density. On Wayland the
    // size is in the compositor's logical units and the drawable in pixels.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), 0, 0, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        OpenedWindow failed{.error = SDL_GetError()};
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        return failed;
    }
    x11::set_icon(window);
    return {.window = window, .gl = gl, .error = {}};
}

// Sets an environment variable for the life of the object, then puts back
// what was there.
class EnvironmentFor {
  public:
    EnvironmentFor(const char* name, const char* value) : name_(name)
    {
        if (const char* was = std::getenv(name)) {
            was_ = was;
        }
        setenv(name, value, 1);
    }
    ~EnvironmentFor()
    {
        if (was_) {
            setenv(name_, was_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvironmentFor(const EnvironmentFor&) = delete;
    EnvironmentFor& operator=(const EnvironmentFor&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

} // namespace

OpenedWindow open_window(const std::string& title, int width, int height)
{
    // Input methods go through their frameworks' own client libraries, the
    // program's (src/ime): SDL's own D-Bus clients for IBus and Fcitx would
    // take keys too, so they are given nothing to connect to as SDL's video
    // starts (it then asks IBus, at an address that is no file). XIM and a
    // Wayland compositor's text-input stay SDL's, for when no framework runs.
    const EnvironmentFor sdl_im_module("SDL_IM_MODULE", "ibus");
    const EnvironmentFor ibus_address("IBUS_ADDRESS", "/nonexistent/chorely-keeps-sdl-off-ibus");
    // Read by SDL when its video starts: the Wayland app_id and the X11 WM_CLASS.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktop_id, 1);
    setenv("SDL_VIDEO_X11_WMCLASS", desktop_id, 1);
    OpenedWindow opened;
    std::string errors; // one line, each window system's reason
    for (const char* driver : drivers_to_try()) {
        opened = try_driver(driver, title, width, height);
        if (opened.window) {
            break;
        }
        errors += (errors.empty() ? "" : "; ") + std::string(driver ? driver : "SDL") + ": " + opened.error;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!opened.window) {
        opened.error = errors;
    }
    return opened;
}

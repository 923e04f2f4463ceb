#include "shell/open_window.hpp"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "shell/decoration_probe.hpp"
#include "shell/native_window.hpp"
#include "shell/x11_window.hpp"

namespace {

// A Wayland session is asked for first, by name, and X11 (XWayland's too)
// after it. SDL_VIDEO_DRIVER set by the user wins over both.
std::vector<const char*> drivers_to_try()
{
    if (std::getenv("SDL_VIDEO_DRIVER") || std::getenv("SDL_VIDEODRIVER")) {
        return {nullptr};
    }
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (wayland_display && *wayland_display) {
        return {"wayland", "x11"};
    }
    return {"x11"};
}

// Whether SDL, given this driver or none (the user's choice then), tries
// Wayland first.
bool wayland_first(const char* driver)
{
    if (!driver) {
        driver = std::getenv("SDL_VIDEO_DRIVER") ? std::getenv("SDL_VIDEO_DRIVER") : std::getenv("SDL_VIDEODRIVER");
    }
    return driver && std::strncmp(driver, "wayland", 7) == 0 && (driver[7] == '\0' || driver[7] == ',');
}

OpenedWindow try_driver(const char* driver, const std::string& title, int width, int height)
{
    if (driver) {
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, driver);
    }
    // Where the compositor leaves decorations to the window, libdecor draws
    // them from the start. Asked to let the compositor draw them, SDL 3.2
    // takes that answer inside its wait for the window's first configure,
    // remakes the window with libdecor there, and then waits on for ever:
    // the window never shows (KWin 6 with no decoration theme, Wayfire set
    // so). Elsewhere the compositor's own decorations stay.
    if (wayland_first(driver) && wayland::leaves_decorations_to_windows()) {
        SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    }
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        return {.native = {}, .error = SDL_GetError()};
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
    // Made at the screen's corner, where a desktop with no window manager
    // leaves it whole; a window manager places it.
    const SDL_PropertiesID properties = SDL_CreateProperties();
    SDL_SetStringProperty(properties, SDL_PROP_WINDOW_CREATE_TITLE_STRING, title.c_str());
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_X_NUMBER, 0);
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_Y_NUMBER, 0);
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_WIDTH_NUMBER, width);
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_HEIGHT_NUMBER, height);
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_FLAGS_NUMBER,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    SDL_Window* window = SDL_CreateWindowWithProperties(properties);
    SDL_DestroyProperties(properties);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        OpenedWindow failed{.native = {}, .error = SDL_GetError()};
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        return failed;
    }
    const NativeWindow native = native_window_of(window);
    x11::set_class(native, desktop_id);
    x11::set_icon(native);
    return {.window = window, .gl = gl, .native = native, .error = {}};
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

OpenedWindow open_window(const std::string& title, int width, int height, bool own_input_method)
{
    // Input methods go through their frameworks' own client libraries, the
    // program's (src/ime). SDL is built without its IBus client, and its
    // Fcitx client starts only where SDL_IM_MODULE (or, unset, XMODIFIERS)
    // names fcitx: it is told another name as its video starts. XIM and a
    // Wayland compositor's text-input stay SDL's, for when no framework runs.
    const EnvironmentFor sdl_im_module("SDL_IM_MODULE", "chorely");
    // An input method server that is not there: Xlib then opens none.
    std::optional<EnvironmentFor> no_xim;
    if (own_input_method) {
        no_xim.emplace("XMODIFIERS", "@im=chorely-none");
    }
    // The Wayland app_id (and SDL's half of the X11 WM_CLASS).
    SDL_SetAppMetadataProperty(SDL_PROP_APP_METADATA_IDENTIFIER_STRING, desktop_id);
    OpenedWindow opened;
    std::string errors; // one line, each window system's reason
    for (const char* driver : drivers_to_try()) {
        opened = try_driver(driver, title, width, height);
        if (opened.window) {
            break;
        }
        errors += (errors.empty() ? "" : "; ") + std::string(driver ? driver : "SDL") + ": " + opened.error;
    }
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    if (!opened.window) {
        opened.error = errors;
    }
    return opened;
}

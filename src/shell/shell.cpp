#include "shell/shell.hpp"

#include <GL/gl.h>
#include <SDL3/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "desktop/settings_portal_watch.hpp"
#include "shell/desktop_clipboards.hpp"
#include "shell/event_wait.hpp"
#include "shell/frame_pacing.hpp"
#include "shell/input_method_connection.hpp"
#include "shell/native_window.hpp"
#include "shell/open_window.hpp"
#include "shell/text_drops.hpp"
#include "shell/wayland_window.hpp"
#include "shell/window_events.hpp"
#include "shell/window_frames.hpp"
#include "shell/x11_settings.hpp"
#include "shell/x11_window.hpp"
#include "style/style.hpp"

namespace {

// Seconds on a clock that only goes forward.
double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// On Wayland SDL makes a held key's repeats itself, when it is pumped: the
// loop looks this often while a key is held.
constexpr double held_key_frame = 1.0 / 60;

// Native windows show their background at once: so nothing black or stale
// shows while the fonts and the renderer get ready for the first real frame.
void paint_background(SDL_Window* window, const DesktopSettings& settings)
{
    const ImVec4 panel = panel_colour(chorely_style(look_of(settings, 1.0f), 0));
    glClearColor(panel.x, panel.y, panel.z, panel.w);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

int pixels(int points, float scale)
{
    return static_cast<int>(std::ceil(points * scale));
}

// Window sizes are in window units (screen pixels on X, logical units on
// Wayland), the options in points.
void size_window(SDL_Window* window, const WindowOptions& options, float scale)
{
    SDL_SetWindowSize(window, pixels(options.width, scale), pixels(options.height, scale));
    SDL_SetWindowMinimumSize(window, pixels(options.min_width, scale), pixels(options.min_height, scale));
}

// At a new density the window keeps its size on the screen, as GTK's do;
// only the least it may be follows.
void resize_limits(SDL_Window* window, const WindowOptions& options, float scale)
{
    SDL_SetWindowMinimumSize(window, pixels(options.min_width, scale), pixels(options.min_height, scale));
}

// SDL as a desktop program wants it: no game controllers (their subsystem
// wakes every few seconds), the screen saver left alone, signals left to
// their defaults, and compositing kept.
void set_hints()
{
    // The field draws what is being composed; the input method its candidates.
    SDL_SetHint(SDL_HINT_IME_IMPLEMENTED_UI, "composition");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

// Takes what SDL has read, in order; SDL_PollEvent would read the window
// again for every event, after the loop has already waited on it.
void take_events(WindowEvents& events, TextDrops& drops)
{
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_EVENT_FIRST, SDL_EVENT_LAST) == 1) {
        if (!drops.take(event)) {
            events.take(event);
        }
    }
    events.end_of_batch();
}

// Modifiers never repeat.
bool repeating_key_held()
{
    int count = 0;
    const bool* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] && !(scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI)) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<WindowConnection> connection_of(const NativeWindow& native)
{
    if (native.on_wayland()) {
        return std::make_unique<wayland::Connection>(native);
    }
    return std::make_unique<x11::Connection>(native);
}

// Every X event SDL reads, before SDL's own event for it: keys are told to
// assistive technology as the X server described them, and the desktop's
// settings followed.
struct XEventHook {
    WindowEvents& events;
    x11::Settings& settings;
    bool settings_changed = false;
};

bool on_x_event(void* hook, XEvent* event)
{
    auto& [events, settings, settings_changed] = *static_cast<XEventHook*>(hook);
    events.x_event(*event);
    settings_changed |= settings.take(*event);
    return true;
}

// Screen pixels per point on X11: the factor the desktop's settings daemon
// names, as GTK takes it (its Xft/DPI then sizes only text); without a
// daemon, Xft.dpi sizes everything, as other toolkits take it.
float x11_window_units_per_point(const NativeWindow& native, const x11::Settings& settings)
{
    if (settings.settings()) {
        return static_cast<float>(settings.settings()->window_scaling.value_or(1));
    }
    return x11::content_scale(native);
}

// The desktop's settings: on X11 its daemon's, where it has them, over the
// portal's, as GTK reads them.
DesktopSettings desktop_settings(const x11::Settings& x_settings, const SettingsPortalWatch& portal)
{
    return x_settings.settings() ? x_settings.settings()->over(portal.settings()) : portal.settings();
}

} // namespace

ShellResult run_native(const std::string& app_name, const WindowOptions& options, const AppCreator& create)
{
    // The desktop's scheme is asked for first, so that its answer may be in
    // by the time there is a window to paint: each step of the exchange is
    // taken up between the steps of opening the window.
    EventWait event_wait;
    bool portal_changed = false;
    const SettingsPortalWatch portal([&](const DesktopSettings&) { portal_changed = true; });

    // Open: the window at its size for the screen's density, its background
    // painted, then the toolkit in it and the application.
    set_hints();
    const ime::Framework input_method_framework = InputMethodConnection::choose_before_opening();
    const OpenedWindow opened =
        open_window(app_name, options.width, options.height, input_method_framework != ime::Framework::none);
    if (!opened.window) {
        return {false, opened.error};
    }
    SDL_Window* window = opened.window;
    const NativeWindow& native = opened.native;
    event_wait.dispatch_glib();
    const bool on_wayland = native.on_wayland();
    // A Wayland compositor's units are points already; its buffer scale
    // comes on top, and changes as the window moves between outputs or the
    // output's scale changes.
    x11::Settings x_settings(native);
    float window_units_per_point = on_wayland ? 1.0f : x11_window_units_per_point(native, x_settings);
    size_window(window, options, window_units_per_point);
    x11::leave_placement_to_window_manager(native);
    x11::watch_resources(native);
    SDL_ShowWindow(window);
    SDL_GL_MakeCurrent(window, opened.gl);
    // The window draws only for news, never an animation that could tear:
    // under X11 a swap that waited for the screen would only hold the next
    // key back (up to a refresh per frame). A Wayland compositor paces
    // frames with its own callbacks.
    SDL_GL_SetSwapInterval(on_wayland ? 1 : 0);
    event_wait.dispatch_glib();
    paint_background(window, desktop_settings(x_settings, portal));

    auto frames =
        std::make_unique<WindowFrames>(window, native, window_units_per_point, desktop_settings(x_settings, portal));
    InputMethodConnection input_method_connection(window, native, frames->driver().input, input_method_framework);
    WindowEvents events(window, native, frames->driver().input, input_method_connection);
    TextDrops drops(window, frames->driver().input);
    DesktopClipboards clipboards;
    frames->driver().clipboards = &clipboards;
    const std::unique_ptr<WindowConnection> connection = connection_of(native);
    auto scale_follower = std::make_unique<wayland::ScaleFollower>(native);
    events.focus_lost = [&] { input_method_connection.focus_lost(); };
    std::unique_ptr<ShellApp> application = create(CreationContext{});
    events.key_filter = [&](const Key& key) { return application->key_event(key); };
    events.moved = [&](int x, int y) { application->window_moved(x, y); };
    XEventHook x_event_hook{events, x_settings};
    SDL_SetX11EventHook(on_x_event, &x_event_hook);

    // Loop: sleep until something happens or a frame is due, take what the
    // window reported, draw a frame for news, a blinking caret or a held key.
    FramePacing pacing;
    while (!events.closed) {
        InputQueue& input = frames->driver().input;
        double sleep = input.empty() ? pacing.sleep(now()) : 0.0;
        if (on_wayland && repeating_key_held()) {
            sleep = std::min(sleep, held_key_frame);
        }
        event_wait.wait(sleep, *connection);
        take_events(events, drops);
        scale_follower->dispatch();
        if (events.closed) {
            break;
        }
        if (std::exchange(events.display_changed, false)) {
            scale_follower->display_changed();
            pacing.news(); // the window's scale may follow, then a frame at it
        }
        const bool settings_changed = std::exchange(x_event_hook.settings_changed, false);
        if (std::exchange(events.resources_changed, false) || settings_changed) {
            if (const float units = x11_window_units_per_point(native, x_settings); units != window_units_per_point) {
                window_units_per_point = units;
                frames->set_window_units_per_point(units);
                resize_limits(window, options, units);
                pacing.news();
            }
        }
        if (std::exchange(events.repaint, false)) {
            frames->forget_shown();
        }
        if (events.take_news() || application->wants_frame()) {
            pacing.news(); // requests from assistive technology are input as well
        }
        if (std::exchange(portal_changed, false) || settings_changed) {
            frames->set_settings(desktop_settings(x_settings, portal));
            pacing.news();
        }
        if (!pacing.due(now()) && input.empty()) {
            continue; // woken for nothing that shows
        }

        const WindowFrames::Drawn drawn = frames->draw(*application, events, now());
        const double drawn_at = now();
        pacing.drawn(drawn_at, drawn.took_input, drawn.frame.redraw_in);
        if (!drawn.shown) {
            pacing.news();
        }
        input_method_connection.follow(drawn.frame.edited_field, events.x, events.y, events.focused);
    }

    // Close: the application, then the toolkit, then the window.
    SDL_SetX11EventHook(nullptr, nullptr);
    application.reset();
    frames.reset();
    scale_follower.reset(); // its objects go before the connection does
    SDL_GL_DestroyContext(opened.gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return {};
}

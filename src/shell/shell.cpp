#include "shell/shell.hpp"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "desktop/colour_scheme_watch.hpp"
#include "frame/cursor_blink.hpp"
#include "frame/fonts.hpp"
#include "frame/shown_picture.hpp"
#include "shell/event_wait.hpp"
#include "shell/frame_present.hpp"
#include "shell/input_method.hpp"
#include "shell/open_window.hpp"
#include "shell/pixel_scale.hpp"
#include "shell/text_texture.hpp"
#include "shell/wayland_window.hpp"
#include "shell/window_events.hpp"
#include "shell/x11_window.hpp"
#include "style/style.hpp"
#include "text/text_renderer.hpp"

namespace {

// Seconds on a clock that only goes forward.
double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Frames drawn after the last event of a batch: the toolkit needs a few to
// settle (a click shows its result in the frame after the release, and some
// widgets change only "from the next frame").
constexpr int settle_frames = 3;

// While a key is held the toolkit repeats it by the clock, so it needs frames.
// On Wayland SDL makes the repeats itself, when it is pumped: the loop looks
// as often while any key is held.
constexpr double held_key_frame = 1.0 / 60;

// SDL reads the input method's connection only when it reads the window's.
// A commit that comes with no key (a candidate clicked in the input method's
// own window) would wait for the next event, so while a composition shows,
// or keys wait for the input method's word on them, the loop looks this
// often.
constexpr double composition_look = 1.0 / 60;

// As in GTK, a text cursor left alone this long stops blinking and stays
// shown: a focused field then costs nothing while the window sits idle.
constexpr double blink_for = 10.0;

// Pasted text passes the fonts on its way in, so glyphs they lack get added.
struct Clipboard {
    const char* (*get)(void*) = nullptr;
    void (*set)(void*, const char*) = nullptr;
    void* backend_data = nullptr;
    Fonts* fonts = nullptr;

    void route(ImGuiIO& io)
    {
        get = io.GetClipboardTextFn;
        set = io.SetClipboardTextFn;
        backend_data = io.ClipboardUserData;
        io.ClipboardUserData = this;
        io.GetClipboardTextFn = [](void* self) {
            const Clipboard& clipboard = *static_cast<Clipboard*>(self);
            const char* text = clipboard.get(clipboard.backend_data);
            if (text) {
                clipboard.fonts->note_text(text);
            }
            return text;
        };
        io.SetClipboardTextFn = [](void* self, const char* text) {
            const Clipboard& clipboard = *static_cast<Clipboard*>(self);
            clipboard.set(clipboard.backend_data, text);
        };
    }
};

// Sizes scaled for `scale`, colours for `scheme`; returns the panel colour.
// The panel filling the window is left clear: the frame is cleared to its
// colour instead, which looks the same and saves blending a quad over every
// pixel of every frame (the software renderer feels that).
ImVec4 set_style(ColourScheme scheme, float scale)
{
    ImGuiStyle style = chorely_style(scheme, scale);
    const ImVec4 panel = panel_colour(style);
    style.Colors[ImGuiCol_WindowBg].w = 0;
    ImGui::GetStyle() = style;
    return panel;
}

void clear_to(const ImVec4& panel)
{
    glClearColor(panel.x, panel.y, panel.z, panel.w);
    glClear(GL_COLOR_BUFFER_BIT);
}

// After the first frame the atlas lives on in a texture, made anew with it.
void rebuild_fonts(Fonts& fonts, float scale)
{
    fonts.build(*ImGui::GetIO().Fonts, scale);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    ImGui::GetIO().Fonts->ClearTexData(); // the texture holds the pixels now
}

// Native windows show their background at once: so nothing black or stale
// shows while the fonts and the renderer get ready for the first real frame.
void paint_background(SDL_Window* window, const ImVec4& panel)
{
    clear_to(panel);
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

// SDL as a desktop program wants it: no game controllers (their subsystem
// wakes every few seconds), the screen saver left alone, signals left to
// their defaults, and compositing kept.
void set_hints()
{
    // Long compositions whole, with their cursor, rather than cut in pieces.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

// Takes what SDL has read, in order; SDL_PollEvent would read the window
// again for every event, after the loop has already waited on it.
void take_events(WindowEvents& events)
{
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        events.take(event);
    }
    events.end_of_batch();
}

bool mapped_key_held(const ImGuiIO& io)
{
    return std::any_of(std::begin(io.KeyMap), std::end(io.KeyMap),
                       [&](int key) { return key >= 0 && key < IM_ARRAYSIZE(io.KeysDown) && io.KeysDown[key]; });
}

// Modifiers never repeat.
bool repeating_key_held()
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] && !(scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI)) {
            return true;
        }
    }
    return false;
}

// Screen pixels per point: the X server's density setting times the
// compositor's buffer scale, whichever the window system has.
float content_scale(SDL_Window* window, float window_units_per_point)
{
    return window_units_per_point * pixels_per_window_unit(window);
}

std::unique_ptr<WindowConnection> connection_of(SDL_Window* window)
{
    if (wayland::is_wayland(window)) {
        return std::make_unique<wayland::Connection>(window);
    }
    return std::make_unique<x11::Connection>(window);
}

} // namespace

ShellResult run_native(const std::string& app_name, const WindowOptions& options, const AppCreator& create)
{
    // The desktop's scheme is asked for first, so that its answer may be in
    // by the time there is a window to paint: each step of the exchange is
    // taken up between the steps of opening the window.
    EventWait event_wait;
    bool scheme_changed = false;
    const ColourSchemeWatch colour_scheme([&](ColourScheme) { scheme_changed = true; });

    set_hints();
    const OpenedWindow opened = open_window(app_name, options.width, options.height);
    if (!opened.window) {
        return {false, opened.error};
    }
    SDL_Window* window = opened.window;
    SDL_GLContext gl = opened.gl;
    event_wait.dispatch_glib();

    const bool on_wayland = wayland::is_wayland(window);
    // A Wayland compositor's units are points already; its buffer scale
    // comes on top, and changes as the window moves between outputs.
    const float window_units_per_point = on_wayland ? 1.0f : x11::content_scale(window);
    size_window(window, options, window_units_per_point);
    x11::leave_placement_to_window_manager(window);
    SDL_ShowWindow(window);
    SDL_GL_MakeCurrent(window, gl);
    // The window draws only for news, never an animation that could tear:
    // under X11 a swap that waited for the screen would only hold the next
    // key back (up to a refresh per frame). A Wayland compositor paces
    // frames with its own callbacks.
    SDL_GL_SetSwapInterval(on_wayland ? 1 : 0);
    event_wait.dispatch_glib();
    ImVec4 panel = panel_colour(chorely_style(colour_scheme.scheme(), 1.0f));
    paint_background(window, panel);

    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is saved
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 130");

    WindowEvents events(window);
    const std::unique_ptr<WindowConnection> connection = connection_of(window);
    InputMethod input_method(window, events);
    events.focus_lost = [&] { input_method.focus_lost(); };
    Fonts fonts;
    Clipboard clipboard{.fonts = &fonts};
    clipboard.route(io);

    float scale = content_scale(window, window_units_per_point);
    fonts.build(*io.Fonts, scale); // the first frame makes the texture
    event_wait.dispatch_glib();
    scheme_changed = false;
    panel = set_style(colour_scheme.scheme(), scale);

    // The renderer's objects now rather than in the first frame, so the
    // atlas pixels can go once the texture holds them: the texture would
    // otherwise be made again from a bare rebuild of the atlas.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    io.Fonts->ClearTexData();

    TextRenderer text;
    std::optional<TextTexture> text_texture(std::in_place, text.atlas());

    std::unique_ptr<ShellApp> application = create(CreationContext{});
    events.key_filter = [&](const KeyEvent& key) { return application->key_event(key); };
    events.moved = [&](int x, int y) { application->window_moved(x, y); };
    // Every X event comes with its own SDL event first: keys are told to
    // assistive technology as the X server described them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);

    // Draws only `part` of the frame over the back buffer, when it holds
    // what the window shows; the whole of it otherwise.
    FramePresenter presenter(window);
    ShownPicture shown;
    const auto present = [&](ImDrawData& data, PixelRect part) {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        if (!presenter.holds_what_is_shown(width, height)) {
            part = PixelRect{0, 0, width, height};
        }
        glViewport(0, 0, width, height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.x0, height - part.y1, part.width(), part.height());
        clear_to(panel);
        glDisable(GL_SCISSOR_TEST);
        clip_to(data, part);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        if (!presenter.show(part, height)) {
            shown.forget();
            events.redraw = true;
        }
    };

    double last_input = now();
    const auto draw_frame = [&] {
        ImGui_ImplOpenGL3_NewFrame();
        const ImVec2 pointer = io.MousePos;
        ImGui_ImplSDL2_NewFrame();
        present_in_pixels(io, window);
        // The backend asks SDL for the pointer only while the window has the
        // keyboard, and forgets it otherwise: the pointer is where the
        // window's own events last put it, in pixels.
        io.MousePos = pointer;
        if (events.input.feed(io)) {
            last_input = now();
        }
        io.ConfigInputTextCursorBlink = now() < last_input + blink_for;
        update_modifiers(io);
        io.DeltaTime = std::max(io.DeltaTime, 1e-6f); // two frames within one clock tick
        // A character that first arrives in this frame is drawn with its own
        // glyph in this very frame, and so is one being composed.
        fonts.note_input(io);
        fonts.note_text(events.composition.text);
        // The window went to an output of another scale, or its scale changed.
        if (const float now_scale = content_scale(window, window_units_per_point); now_scale != scale) {
            scale = now_scale;
            panel = set_style(colour_scheme.scheme(), scale);
            rebuild_fonts(fonts, scale);
            shown.forget();
        } else if (fonts.needs_rebuild()) {
            rebuild_fonts(fonts, scale);
            shown.forget();
        }

        ImGui::NewFrame();
        text.new_frame();
        Frame frame;
        frame.content_scale = scale;
        frame.text = &text;
        frame.window_x = events.x;
        frame.window_y = events.y;
        frame.window_focused = events.focused;
        frame.composition = events.composition;
        application->update(ctx, frame);
        ImGui::Render();
        if (text_texture->upload()) { // the glyphs this frame drew for the first time
            shown.forget();
        }
        // A frame in which the toolkit settled on what the window shows
        // already is not drawn again; one that changed a line draws that.
        if (const auto changed = shown.changes(*ImGui::GetDrawData(), panel)) {
            present(*ImGui::GetDrawData(), *changed);
        }
        input_method.follow(frame.text_input);
    };

    // Sleep in the event wait; draw only for news, a blinking cursor, or a
    // held key.
    int frames_left = settle_frames;
    constexpr double never = HUGE_VAL;
    double next_timed_frame = never; // on the now() clock
    while (!events.closed) {
        const bool busy = frames_left > 0 || !events.input.empty();
        double sleep = busy ? 0.0 : next_timed_frame - now();
        if (events.composition.open() || events.awaiting_input_method()) {
            sleep = std::min(sleep, composition_look);
        }
        if (on_wayland && repeating_key_held()) {
            sleep = std::min(sleep, held_key_frame);
        }
        event_wait.wait(sleep, *connection);
        take_events(events);
        if (events.closed) {
            break;
        }
        if (std::exchange(events.repaint, false)) {
            shown.forget();
        }
        if (events.take_news()) {
            frames_left = settle_frames;
        }
        if (application->wants_frame()) {
            frames_left = settle_frames; // requests from assistive technology: input as well
        }
        if (std::exchange(scheme_changed, false)) {
            panel = set_style(colour_scheme.scheme(), scale);
            frames_left = settle_frames;
        }
        const bool timed_frame_due = now() >= next_timed_frame;
        if (frames_left == 0 && !timed_frame_due) {
            continue; // woken for nothing that shows
        }

        const bool took_input = !events.input.empty();
        draw_frame();
        const double drawn = now();
        frames_left = took_input ? settle_frames - 1 : std::max(0, frames_left - 1);
        if (fonts.needs_rebuild()) {
            frames_left = std::max(frames_left, 1); // pasted text needs glyphs: show them
        }

        next_timed_frame = never;
        if (const auto blink = next_cursor_blink()) {
            next_timed_frame = std::min(drawn + *blink, last_input + blink_for);
        }
        if (mapped_key_held(io)) {
            next_timed_frame = std::min(next_timed_frame, drawn + held_key_frame);
        }
    }

    application.reset();
    text_texture.reset(); // while the OpenGL context is there
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(ctx);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return {};
}

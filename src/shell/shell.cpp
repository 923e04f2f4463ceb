#include "shell/shell.hpp"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "desktop/colour_scheme_watch.hpp"
#include "shell/cursor_blink.hpp"
#include "shell/event_wait.hpp"
#include "shell/fonts.hpp"
#include "shell/text_texture.hpp"
#include "shell/window_events.hpp"
#include "style/style.hpp"
#include "text/text_renderer.hpp"

namespace {

std::string last_glfw_error = "unknown error";

void remember_glfw_error(int, const char* description)
{
    last_glfw_error = description;
}

// Frames drawn after the last event of a batch: the toolkit needs a few to
// settle (a click shows its result in the frame after the release, and some
// widgets change only "from the next frame").
constexpr int settle_frames = 3;

// While a key is held the toolkit repeats it by the clock, so it needs frames.
constexpr double held_key_frame = 1.0 / 60;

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
void paint_background(GLFWwindow* window, const ImVec4& panel)
{
    clear_to(panel);
    glfwSwapBuffers(window);
}

// Window sizes are in screen pixels on X, the limits in points.
void limit_size(GLFWwindow* window, const WindowOptions& options, float scale)
{
    glfwSetWindowSizeLimits(window, static_cast<int>(std::ceil(options.min_width * scale)),
                            static_cast<int>(std::ceil(options.min_height * scale)), GLFW_DONT_CARE, GLFW_DONT_CARE);
}

bool mapped_key_held(const ImGuiIO& io)
{
    return std::any_of(std::begin(io.KeyMap), std::end(io.KeyMap),
                       [&](int key) { return key >= 0 && key < IM_ARRAYSIZE(io.KeysDown) && io.KeysDown[key]; });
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

    glfwSetErrorCallback(remember_glfw_error);
    if (!glfwInit()) {
        return {false, last_glfw_error};
    }
    event_wait.dispatch_glib();

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, app_name.c_str(), nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return {false, last_glfw_error};
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    event_wait.dispatch_glib();
    ImVec4 panel = panel_colour(chorely_style(colour_scheme.scheme(), 1.0f));
    paint_background(window, panel);

    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is saved
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 130");

    WindowEvents events;
    events.listen(window);
    Fonts fonts;
    Clipboard clipboard{.fonts = &fonts};
    clipboard.route(io);

    float scale = 1.0f;
    glfwGetWindowContentScale(window, &scale, nullptr);
    limit_size(window, options, scale);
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

    double last_input = glfwGetTime();
    const auto draw_frame = [&] {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        if (events.input.feed(io)) {
            last_input = glfwGetTime();
        }
        io.ConfigInputTextCursorBlink = glfwGetTime() < last_input + blink_for;
        update_modifiers(io);
        io.DeltaTime = std::max(io.DeltaTime, 1e-6f); // two frames within one clock tick
        // A character that first arrives in this frame is drawn with its own
        // glyph in this very frame.
        fonts.note_input(io);
        if (fonts.needs_rebuild()) {
            rebuild_fonts(fonts, scale);
        }

        ImGui::NewFrame();
        text.new_frame();
        Frame frame;
        frame.content_scale = scale;
        frame.text = &text;
        frame.window_x = events.x;
        frame.window_y = events.y;
        frame.window_focused = events.focused;
        application->update(ctx, frame);
        ImGui::Render();
        text_texture->upload(); // the glyphs this frame drew for the first time

        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        glViewport(0, 0, width, height);
        clear_to(panel);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(window);
    };
    events.draw_resized = draw_frame;

    // Sleep in the event wait; draw only for news, a blinking cursor, or a
    // held key.
    int frames_left = settle_frames;
    constexpr double never = HUGE_VAL;
    double next_timed_frame = never; // on the glfwGetTime clock
    while (!glfwWindowShouldClose(window)) {
        const bool busy = frames_left > 0 || !events.input.empty();
        event_wait.wait(busy ? 0.0 : next_timed_frame - glfwGetTime());
        if (glfwWindowShouldClose(window)) {
            break;
        }
        if (events.take_news()) {
            frames_left = settle_frames;
        }
        if (application->wants_frame()) {
            frames_left = settle_frames; // requests from assistive technology: input as well
        }
        if (events.new_scale) {
            scale = *std::exchange(events.new_scale, std::nullopt);
            rebuild_fonts(fonts, scale);
            panel = set_style(colour_scheme.scheme(), scale);
            limit_size(window, options, scale);
        }
        if (std::exchange(scheme_changed, false)) {
            panel = set_style(colour_scheme.scheme(), scale);
            frames_left = settle_frames;
        }
        const bool timed_frame_due = glfwGetTime() >= next_timed_frame;
        if (frames_left == 0 && !timed_frame_due) {
            continue; // woken for nothing that shows
        }

        const bool took_input = !events.input.empty();
        draw_frame();
        const double now = glfwGetTime();
        frames_left = took_input ? settle_frames - 1 : std::max(0, frames_left - 1);
        if (fonts.needs_rebuild()) {
            frames_left = std::max(frames_left, 1); // pasted text needs glyphs: show them
        }

        next_timed_frame = never;
        if (const auto blink = next_cursor_blink()) {
            next_timed_frame = std::min(now + *blink, last_input + blink_for);
        }
        if (mapped_key_held(io)) {
            next_timed_frame = std::min(next_timed_frame, now + held_key_frame);
        }
    }

    application.reset();
    text_texture.reset(); // while the OpenGL context is there
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(ctx);
    glfwDestroyWindow(window);
    glfwTerminate();
    return {};
}

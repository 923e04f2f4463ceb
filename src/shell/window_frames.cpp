#include "shell/window_frames.hpp"

#include <GL/gl.h>
#include <SDL3/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "shell/pixel_scale.hpp"
#include "shell/window_events.hpp"

namespace {

void clear_to(const ImVec4& panel)
{
    glClearColor(panel.x, panel.y, panel.z, panel.w);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

WindowFrames::WindowFrames(SDL_Window* window, const NativeWindow& native, float window_units_per_point,
                           const DesktopSettings& settings)
    : window_(window), window_units_per_point_(window_units_per_point), settings_(settings), presenter_(window, native)
{
    platform_.emplace(window);
    ImGui_ImplOpenGL3_Init("#version 130");
    panel_ = driver_.set_look(look_of(settings_, content_scale()));
    // The renderer's objects now rather than in the first frame, so the
    // atlas pixels can go once the texture holds them: the texture would
    // otherwise be made again from a bare rebuild of the atlas.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui::GetIO().Fonts->ClearTexData();
    text_texture_.emplace(driver_.text.atlas());
}

WindowFrames::~WindowFrames()
{
    text_texture_.reset(); // while the OpenGL context is there
    ImGui_ImplOpenGL3_Shutdown();
    platform_.reset();
}

void WindowFrames::set_window_units_per_point(float units)
{
    window_units_per_point_ = units;
}

// Screen pixels per point: the X server's density setting times the
// compositor's buffer scale, whichever the window system has.
float WindowFrames::content_scale() const
{
    return window_units_per_point_ * pixels_per_window_unit(window_);
}

void WindowFrames::set_settings(const DesktopSettings& settings)
{
    settings_ = settings;
    follow_look();
}

// The look for the settings at the window's scale now: a new font or size
// makes the atlas again, and the whole window is drawn anew.
void WindowFrames::follow_look()
{
    const Look look = look_of(settings_, content_scale());
    if (look == driver_.look()) {
        return;
    }
    const bool new_font = !look.same_font(driver_.look());
    panel_ = driver_.set_look(look);
    if (new_font) {
        build_fonts_texture();
    }
    shown_.forget();
}

// After the first frame the atlas lives on in a texture, made anew with it.
void WindowFrames::build_fonts_texture()
{
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    ImGui::GetIO().Fonts->ClearTexData(); // the texture holds the pixels now
}

WindowFrames::Drawn WindowFrames::draw(ShellApp& app, const WindowEvents& events, double now)
{
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    platform_->new_frame();
    present_in_pixels(io, window_);
    // The window went to an output of another scale, or its scale changed.
    if (content_scale() != driver_.scale()) {
        follow_look();
    }

    Drawn drawn;
    drawn.frame.content_scale = driver_.scale();
    drawn.frame.window_x = events.x;
    drawn.frame.window_y = events.y;
    drawn.frame.window_focused = events.focused;
    drawn.took_input = driver_.draw(app, drawn.frame, now);
    if (text_texture_->upload()) { // the glyphs this frame drew for the first time
        shown_.forget();
    }
    // A frame in which the toolkit settled on what the window shows
    // already is not drawn again; one that changed a line draws that.
    if (const auto changed = shown_.changes(*ImGui::GetDrawData(), panel_)) {
        drawn.shown = present(*ImGui::GetDrawData(), *changed);
    }
    platform_->frame_done();
    return drawn;
}

// Draws only `part` of the frame over the back buffer, when it holds what
// the window shows; the whole of it otherwise.
bool WindowFrames::present(ImDrawData& data, PixelRect part)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (!presenter_.holds_what_is_shown(width, height)) {
        part = PixelRect{0, 0, width, height};
    }
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x0, height - part.y1, part.width(), part.height());
    clear_to(panel_);
    glDisable(GL_SCISSOR_TEST);
    clip_to(data, part);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    if (!presenter_.show(part, height)) {
        shown_.forget();
        return false;
    }
    return true;
}

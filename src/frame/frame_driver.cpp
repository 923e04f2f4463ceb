#include "frame/frame_driver.hpp"

#include <algorithm>

#include "style/style.hpp"

namespace {

// As in GTK, a text cursor left alone this long stops blinking and stays
// shown: a focused field then costs nothing while the window sits idle.
constexpr double blink_for = 10.0;

} // namespace

FrameDriver::FrameDriver(Fonts fonts_) : fonts(std::move(fonts_)), context_(ImGui::CreateContext())
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is saved
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    // The keyboard's own repeat, as the window system sends it, is the only
    // one. The toolkit's, timed by the frames, would press a key again when
    // a busy machine draws its next frame late, or an input method hands the
    // release on late: one Shift+Tab moved the keyboard two fields or three.
    io.KeyRepeatDelay = FLT_MAX;
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

FrameDriver::~FrameDriver()
{
    ImGui::DestroyContext(context_);
}

ImVec4 FrameDriver::set_look(ColourScheme scheme, float scale)
{
    ImGui::SetCurrentContext(context_);
    ImGuiStyle style = chorely_style(scheme, scale);
    const ImVec4 panel = panel_colour(style);
    // Clearing the frame to the panel's colour looks the same as drawing the
    // panel, and saves blending a quad over every pixel of every frame (the
    // software renderer feels that).
    style.Colors[ImGuiCol_WindowBg].w = 0;
    ImGui::GetStyle() = style;
    if (scale != scale_) {
        scale_ = scale;
        fonts.build(*ImGui::GetIO().Fonts, scale);
    }
    return panel;
}

bool FrameDriver::draw(ShellApp& app, Frame& frame, double now)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    input.give(io);
    // Two frames within one tick of the clock still move time on.
    io.DeltaTime = last_frame_ < 0 ? 1.0f / 60 : std::max(static_cast<float>(now - last_frame_), 1e-6f);
    last_frame_ = now;

    ImGui::NewFrame();
    InputQueue::Taken taken = input.take();
    if (taken.any) {
        last_input_ = now;
    }
    text.new_frame();
    frame.text = shaped_titles ? &text : nullptr;
    frame.typed = std::move(taken.typed);
    frame.dropped = std::move(taken.dropped);
    frame.clipboards = clipboards;
    frame.composition = input.composition();
    frame.caret_blinks = now < last_input_ + blink_for;
    app.update(context_, frame);
    ImGui::Render();
    if (frame.redraw_in && frame.caret_blinks) {
        // The blink's last change: the caret shows once it stops.
        frame.redraw_in = std::min(*frame.redraw_in, std::max(0.0, last_input_ + blink_for - now));
    }
    return taken.any;
}

#include "frame/frame_driver.hpp"

#include <algorithm>

#include "style/style.hpp"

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
    DesktopSettings settings;
    settings.scheme = scheme;
    return set_look(look_of(settings, scale));
}

ImVec4 FrameDriver::set_look(const Look& look)
{
    ImGui::SetCurrentContext(context_);
    const bool new_font = !fonts_built_ || !look.same_font(look_);
    look_ = look;
    if (new_font) {
        fonts_built_ = true;
        fonts.build(*ImGui::GetIO().Fonts, look);
        text.use_interface_font({look.font.family, look.font.weight, look.font.italic});
    }
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDoubleClickTime = static_cast<float>(look.double_click_time);
    io.MouseDoubleClickMaxDist = look.double_click_distance;
    const float line_height = ImGui::GetIO().Fonts->Fonts[0]->FontSize;
    button_padding_ = control_sizes(look, line_height).button_padding;
    ImGuiStyle style = chorely_style(look, line_height);
    const ImVec4 panel = panel_colour(style);
    // Clearing the frame to the panel's colour looks the same as drawing the
    // panel, and saves blending a quad over every pixel of every frame (the
    // software renderer feels that).
    style.Colors[ImGuiCol_WindowBg].w = 0;
    ImGui::GetStyle() = style;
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
    // As in GTK, a caret left alone a while stops blinking and stays shown:
    // a focused field then costs nothing while the window sits idle.
    frame.caret_blinks = look_.caret_blinks && now < last_input_ + look_.blink_timeout;
    frame.caret_cycle = look_.blink_cycle;
    frame.button_padding = button_padding_;
    app.update(context_, frame);
    ImGui::Render();
    if (frame.redraw_in && frame.caret_blinks) {
        // The blink's last change: the caret shows once it stops.
        frame.redraw_in = std::min(*frame.redraw_in, std::max(0.0, last_input_ + look_.blink_timeout - now));
    }
    return taken.any;
}

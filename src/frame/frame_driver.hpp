#pragma once

#include <imgui.h>

#include "desktop/colour_scheme.hpp"
#include "frame/clipboards.hpp"
#include "frame/fonts.hpp"
#include "frame/frame.hpp"
#include "frame/input_queue.hpp"
#include "style/look.hpp"
#include "text/text_renderer.hpp"

// Runs the frames of an application, the same way for the real window, the
// headless tests and the benchmarks: input taken a frame's worth at a time,
// the toolkit's frame around the application's update, and when the next
// frame is due though nothing happens. The window draws and presents what
// each frame leaves in ImGui::GetDrawData(); the tests read it.
class FrameDriver {
  public:
    // A toolkit context of its own, current from now on. Its look (and with
    // it the fonts), the display size and the clipboard are the caller's to
    // set before the first frame.
    explicit FrameDriver(Fonts fonts = Fonts());
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    ImGuiContext* context() const { return context_; }

    // The desktop's look from the next frame on: sizes, colours, the font
    // (built again when it changed), the caret's blink and the double click.
    // Returns the panel's colour, which the window clears each frame to: the
    // panel itself is drawn clear.
    ImVec4 set_look(const Look& look);
    // The default look for `scheme` at `scale` screen pixels per point.
    ImVec4 set_look(ColourScheme scheme, float scale);
    const Look& look() const { return look_; }
    float scale() const { return look_.scale; }

    // Draws one frame of `app` at `now` (seconds on a clock that only goes
    // forward): takes what the input queue gives one frame, fills the
    // frame's input from it, and leaves the application's answers in
    // `frame`. True when it took input.
    bool draw(ShellApp& app, Frame& frame, double now);

    // Events in order, from the window or a test.
    InputQueue input;
    // The desktop's clipboards, kept here as strings unless the window or a
    // test gives its own.
    Clipboards* clipboards = &held_clipboards_;
    // Titles, shaped; its atlas is the window's to upload. Without shaped
    // titles, frames draw them through the toolkit's own fonts (the
    // benchmarks' reference).
    TextRenderer text;
    bool shaped_titles = true;
    Fonts fonts;

  private:
    HeldClipboards held_clipboards_;
    ImGuiContext* context_;
    Look look_;
    bool fonts_built_ = false;
    float button_padding_ = 0; // for the look's font, worked out when it is set
    double last_frame_ = -1;
    double last_input_ = 0;
};

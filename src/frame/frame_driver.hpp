#pragma once

#include <imgui.h>

#include "desktop/colour_scheme.hpp"
#include "frame/clipboards.hpp"
#include "frame/fonts.hpp"
#include "frame/frame.hpp"
#include "frame/input_queue.hpp"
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

    // Sizes for `scale` screen pixels per point, colours for `scheme`; the
    // fonts are built again when the scale changed. Returns the panel's
    // colour, which the window clears each frame to: the panel itself is
    // drawn clear.
    ImVec4 set_look(ColourScheme scheme, float scale);
    float scale() const { return scale_; }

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
    float scale_ = 0;
    double last_frame_ = -1;
    double last_input_ = 0;
};

#pragma once

#include "text/text_renderer.hpp"

struct ImGuiContext;
class ShellApp;

// Whole frames of an application as the window draws them, minus OpenGL:
// the toolkit's NewFrame, the application's update and the toolkit's Render,
// which leaves the draw lists a renderer would upload. 800 x 600 points at
// scale 1, with the interface fonts built and titles drawn as shaped lines
// (or, with `shaped_titles` false, through the toolkit's fonts, as before).
class HeadlessFrame {
  public:
    explicit HeadlessFrame(bool shaped_titles = true);
    ~HeadlessFrame();

    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    void draw(ShellApp& app);

    // Turns the mouse wheel over the task list, in lines; negative scrolls down.
    void scroll_list(ShellApp& app, float lines);

  private:
    ImGuiContext* ctx_;
    TextRenderer text_;
    bool shaped_titles_;
};

#pragma once

#include <string>

#include "frame/fonts.hpp"
#include "text/text_renderer.hpp"

struct ImGuiContext;
class ShellApp;

// Whole frames of an application as the window draws them, minus OpenGL:
// the toolkit's NewFrame, the application's update and the toolkit's Render,
// which leaves the draw lists a renderer would upload. 800 x 600 points at
// scale 1, with the interface fonts built and titles drawn as shaped lines
// (or, with `shaped_titles` false, through the toolkit's fonts, as before).
// As in the window, text typed or pasted passes the interface fonts, and a
// frame that needs glyphs they lack first rebuilds their atlas (on the CPU;
// there is no texture to upload).
class HeadlessFrame {
  public:
    explicit HeadlessFrame(bool shaped_titles = true);
    ~HeadlessFrame();

    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    void draw(ShellApp& app);

    // Turns the mouse wheel over the task list, in lines; negative scrolls down.
    void scroll_list(ShellApp& app, float lines);

    // What Ctrl+V pastes.
    std::string clipboard;

  private:
    ImGuiContext* ctx_;
    Fonts fonts_;
    TextRenderer text_;
    bool shaped_titles_;
};

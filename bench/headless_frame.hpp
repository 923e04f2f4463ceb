#pragma once

#include <string>

#include "frame/frame_driver.hpp"

// Whole frames of an application as the window draws them, minus OpenGL:
// the window's own frame driver at 800 x 600 points and scale 1, titles
// drawn as shaped lines (or, with `shaped_titles` false, through the
// toolkit's fonts, as before), on a clock that moves a sixtieth of a second
// a frame.
class HeadlessFrame {
  public:
    explicit HeadlessFrame(bool shaped_titles = true);

    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    void draw(ShellApp& app);

    // Turns the mouse wheel over the task list, in lines; negative scrolls down.
    void scroll_list(ShellApp& app, float lines);

    // Input for the next frames, as the window queues it.
    InputQueue& input() { return driver_.input; }

    // What Ctrl+V pastes, and the primary selection.
    HeldClipboards clipboards;

  private:
    FrameDriver driver_;
    double now_ = 0;
};

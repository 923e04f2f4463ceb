#pragma once

#include <string>

#include "frame/frame_driver.hpp"

// Whole frames of an application as the window draws them, minus OpenGL:
// the window's own frame driver at 800 x 600 points and scale 1, titles
// drawn as shaped lines (or, with `shaped_titles` false, through the
// toolkit's fonts, as before), on a clock that moves a sixtieth of a second
// a frame.
class HeadlessFrame : private Clipboards {
  public:
    explicit HeadlessFrame(bool shaped_titles = true);

    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    void draw(ShellApp& app);

    // Turns the mouse wheel over the task list, in lines; negative scrolls down.
    void scroll_list(ShellApp& app, float lines);

    // Input for the next frames, as the window queues it.
    InputQueue& input() { return driver_.input; }

    // What Ctrl+V pastes.
    std::string clipboard;

  private:
    void offer(Which which, const std::string& text) override
    {
        if (which == Which::clipboard) {
            clipboard = text;
        }
    }
    std::string text(Which which) override { return which == Which::clipboard ? clipboard : std::string(); }

    FrameDriver driver_;
    double now_ = 0;
};

#pragma once

struct ImGuiContext;
class ShellApp;

// Whole frames of an application as the window draws them, minus OpenGL:
// the toolkit's NewFrame, the application's update and the toolkit's Render,
// which leaves the draw lists a renderer would upload. 800 x 600 points at
// scale 1, with the interface fonts built.
class HeadlessFrame {
  public:
    HeadlessFrame();
    ~HeadlessFrame();

    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    void draw(ShellApp& app);

    // Turns the mouse wheel over the task list, in lines; negative scrolls down.
    void scroll_list(ShellApp& app, float lines);

  private:
    ImGuiContext* ctx_;
};

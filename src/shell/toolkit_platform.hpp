#pragma once

#include <imgui.h>

struct SDL_Cursor;
struct SDL_Window;

// What the toolkit asks of the window system beyond the input the program
// feeds it in order: the keys it knows by their scancodes, the desktop's
// clipboard for its own fields, and the pointer's shape it asks for each
// frame. The rest of what the toolkit's examples' SDL backends do (the
// pointer, buttons, keys, the clock) is the input queue's and the frame
// driver's.
class ToolkitPlatform {
  public:
    explicit ToolkitPlatform(SDL_Window* window);
    ~ToolkitPlatform();
    ToolkitPlatform(const ToolkitPlatform&) = delete;
    ToolkitPlatform& operator=(const ToolkitPlatform&) = delete;

    // Before a frame: the pointer held while a button is down, even outside
    // the window, so a drag goes on.
    void new_frame();
    // After a frame: the pointer's shape the frame asked for.
    void frame_done();

  private:
    SDL_Window* window_;
    SDL_Cursor* cursors_[ImGuiMouseCursor_COUNT] = {};
    ImGuiMouseCursor shown_ = ImGuiMouseCursor_Arrow;
};

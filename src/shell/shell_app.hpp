#pragma once

// What the window shell knows of an application. Deliberately free of GLFW
// and OpenGL, so the application can be driven headlessly in tests.

struct ImGuiContext;

// Per-frame facts from the shell.
struct Frame {
    // Screen pixels per toolkit point: 2 on a doubled-density screen.
    float content_scale = 1.0f;
};

class ShellApp {
  public:
    virtual ~ShellApp() = default;

    // Called once per frame, between the toolkit's NewFrame and Render.
    virtual void update(ImGuiContext* ctx, Frame& frame) = 0;
};

#pragma once

// What the window shell knows of an application. Deliberately free of GLFW
// and OpenGL, so the application can be driven headlessly in tests.

struct ImGuiContext;
class TextRenderer;

// Per-frame facts from the shell.
struct Frame {
    // Screen pixels per toolkit point: 2 on a doubled-density screen.
    float content_scale = 1.0f;
    // Draws titles shaped, in any script; the shell uploads its atlas.
    // Without one, titles go through the toolkit's own fonts.
    TextRenderer* text = nullptr;
};

class ShellApp {
  public:
    virtual ~ShellApp() = default;

    // Called once per frame, between the toolkit's NewFrame and Render.
    virtual void update(ImGuiContext* ctx, Frame& frame) = 0;
};

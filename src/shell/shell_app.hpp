#pragma once

// What the window shell knows of an application. Deliberately free of GLFW
// and OpenGL, so the application can be driven headlessly in tests.

#include <string>

struct ImGuiContext;
class TextRenderer;

// Per-frame facts from the shell.
struct Frame {
    // Screen pixels per toolkit point: 2 on a doubled-density screen.
    float content_scale = 1.0f;
    // Draws titles shaped, in any script; the shell uploads its atlas.
    // Without one, titles go through the toolkit's own fonts.
    TextRenderer* text = nullptr;
    // Where the window's top left corner is on the screen, in pixels, and
    // whether the window has the desktop's keyboard focus.
    int window_x = 0;
    int window_y = 0;
    bool window_focused = true;
};

// A key as the window system reported it, before the toolkit sees it.
struct KeyEvent {
    bool press = true;
    unsigned keysym = 0;    // X11 keysym
    unsigned keycode = 0;   // hardware code
    unsigned modifiers = 0; // X11 state mask: 1 shift, 2 lock, 4 control, 8 alt, 64 super
    std::string text;       // the character typed, or the keysym's name ("Insert")
    unsigned time_ms = 0;
};

class ShellApp {
  public:
    virtual ~ShellApp() = default;

    // Called once per frame, between the toolkit's NewFrame and Render.
    virtual void update(ImGuiContext* ctx, Frame& frame) = 0;

    // True when the application has work for another frame though nothing
    // happened in the window (requests from assistive technology).
    virtual bool wants_frame() { return false; }

    // Sees each key first: true when it was consumed elsewhere (a screen
    // reader's own command) and the toolkit must not act on it.
    virtual bool key_event(const KeyEvent&) { return false; }

    // The window moved on the screen to (x, y); nothing it draws changes, so
    // no frame follows.
    virtual void window_moved(int /*x*/, int /*y*/) {}
};

#pragma once

// What the window shell knows of an application. Deliberately free of SDL
// and OpenGL, so the application can be driven headlessly in tests.

#include <string>

struct ImGuiContext;
class TextRenderer;

// What an input method is composing at the caret, before it commits it.
// The commit itself arrives as typed text.
struct Composition {
    std::string text; // UTF-8; empty while nothing is being composed
    int cursor = 0;   // the input method's own cursor, a byte offset into text

    bool open() const { return !text.empty(); }
};

// What the field being edited asks of the input method: set by the
// application during update, read by the shell after it.
struct TextInput {
    bool wanted = false; // a field is being edited: text input on
    // The caret, in the toolkit's coordinates (window pixels), so that the
    // candidate window opens just under it.
    float caret_x = 0;
    float caret_y = 0;
    float caret_width = 0;
    float caret_height = 0;
};

// Per-frame facts from the shell, and what the application tells it back.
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
    // In: the composition in progress, drawn at the caret of the field
    // being edited.
    Composition composition;
    // Out: whether a field wants text, and where its caret is.
    TextInput text_input;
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

#pragma once

// What a frame tells an application and what it tells back: the contract
// between the window and what it shows. Free of SDL and OpenGL, so that the
// application can be driven headlessly in tests.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "keys/composition.hpp"
#include "keys/key.hpp"
#include "keys/keysyms.hpp"

struct ImGuiContext;
class Clipboards;
class TextRenderer;

// One thing typed into the field being edited, in the order the window
// received it: a key pressed (held keys repeat at the keyboard's own rate,
// each repeat a press of its own), text that a key or an input method
// typed, or characters around the caret an input method deletes. A key
// that types a character comes as both: its press, which edits nothing,
// then its text.
struct Typed {
    enum class Kind { key, text, delete_around };
    Kind kind = Kind::key;
    Key key{};        // of a key pressed; its text comes as text of its own
    std::string text; // UTF-8, of text
    // Of delete_around: `count` characters from `offset` characters after
    // the caret (negative: before it).
    int offset = 0;
    int count = 0;

    static Typed pressed(Key key) { return {Kind::key, std::move(key), {}, 0, 0}; }
    static Typed typed_text(std::string text) { return {Kind::text, {}, std::move(text), 0, 0}; }
    static Typed deleted_around(int offset, int count) { return {Kind::delete_around, {}, {}, offset, count}; }
    bool operator==(const Typed&) const = default;
};

// What the field being edited asks of the input method: set by the
// application during update, read by the window after it.
struct EditedField {
    bool wanted = false; // a field is being edited: text input on
    unsigned field = 0;  // which: another field, another context for the input method
    bool digits = false; // what it holds: digits (a date) or any text
    // The caret, in the toolkit's coordinates (window pixels), so that the
    // candidate window opens just under it.
    float caret_x = 0;
    float caret_y = 0;
    float caret_width = 0;
    float caret_height = 0;
    // The text around the caret, for input methods that read it (Korean,
    // Thai, word completion): the caret and the selection's other end are
    // counted in its characters.
    std::string surrounding;
    int cursor = 0;
    int anchor = 0;
};

// Per-frame facts from the window, and what the application tells it back.
struct Frame {
    // Screen pixels per toolkit point: 2 on a doubled-density screen.
    float content_scale = 1.0f;
    // Screen pixels either side of a button's label: wider than a field's
    // text, as the desktop pads them.
    float button_padding = 0;
    // Draws titles shaped, in any script. Without one, titles go through
    // the toolkit's own fonts.
    TextRenderer* text = nullptr;
    // Where the window's top left corner is on the screen, in pixels, and
    // whether the window has the desktop's keyboard focus.
    int window_x = 0;
    int window_y = 0;
    bool window_focused = true;
    // In: what was typed since the last frame, in order, for the field
    // being edited; and the composition in progress, drawn at its caret.
    std::vector<Typed> typed;
    Composition composition;
    // In: whether a caret blinks. It stops, shown, once the window has been
    // left alone a while, so that an idle window costs nothing.
    bool caret_blinks = true;
    double caret_cycle = 1.2; // seconds of one blink, shown then hidden
    // In: the desktop's clipboard and primary selection.
    Clipboards* clipboards = nullptr;
    // In: text dropped on the window (drag and drop), at the pointer.
    std::optional<std::string> dropped;

    // Out: whether a field is being edited, and where its caret is.
    EditedField edited_field;
    // Out: seconds from this frame until it must be drawn again though
    // nothing happens (a caret blinking), if ever.
    std::optional<double> redraw_in;
    void redraw_within(double seconds) { redraw_in = redraw_in ? std::min(*redraw_in, seconds) : seconds; }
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
    virtual bool key_event(const Key&) { return false; }

    // The window moved on the screen to (x, y); nothing it draws changes, so
    // no frame follows.
    virtual void window_moved(int /*x*/, int /*y*/) {}
};

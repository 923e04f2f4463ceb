#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "frame/frame.hpp"
#include "frame/input_queue.hpp"
#include "shell/native_window.hpp"
#include "shell/x11_window.hpp"

#include <SDL3/SDL_events.h>

class InputMethodConnection;

// What the window reported while the loop slept, translated from SDL's
// events: keys to the input method (which hands them on in order), the
// pointer and buttons to the input queue, and whether anything else
// (expose, resize, focus, the pointer entering or leaving, the wheel) asks
// for fresh frames.
struct WindowEvents {
    // An X event, as SDL reads it and before SDL's own event for it.
    void x_event(const _XEvent& event);

    bool redraw = false;
    // The window system may have lost what the window showed (exposed,
    // resized, shown again): the next frame must be drawn whole, even one
    // that draws what was shown before.
    bool repaint = false;
    bool closed = false;
    // One of the screens changed (its scale among what may have).
    bool display_changed = false;
    // The X server's resources (Xft.dpi among them) changed.
    bool resources_changed = false;
    // Where the window is on the screen and whether it has the desktop's
    // focus, as the window system last said: asking it each frame would be
    // two round trips to the X server.
    int x = 0;
    int y = 0;
    bool focused = false;
    // Sees every key first; a key it consumes goes no further.
    std::function<bool(const Key&)> key_filter;
    // Told when the window moves on the screen, which changes nothing drawn.
    std::function<void(int x, int y)> moved;
    // Told when the window loses the desktop's focus.
    std::function<void()> focus_lost;

    // Reads the window's place and focus once. On Wayland no event of the
    // window system's own comes with a key: SDL's is all there is to tell
    // assistive technology. Nor is the window's place on the screen known
    // there: it stays at 0, 0, as GTK reports it there too.
    WindowEvents(SDL_Window* window, const NativeWindow& native, InputQueue& input,
                 InputMethodConnection& input_method);

    // Takes one event from SDL's queue, in the order they came.
    void take(const SDL_Event& event);

    // Call after the last event SDL read in one go.
    void end_of_batch();

    // True when anything arrived since the last call.
    bool take_news()
    {
        const bool news = redraw || !input_.empty();
        redraw = false;
        return news;
    }

  private:
    void key(const SDL_KeyboardEvent& event);
    std::optional<Key> x_key_for(const SDL_KeyboardEvent& event);
    void window_event(const SDL_WindowEvent& event);

    SDL_Window* window_;
    NativeWindow native_;
    InputQueue& input_;
    InputMethodConnection& input_method_;
    // The X server's word on the keys SDL read in this batch, in order, for
    // SDL's own events that follow. SDL drops some (the release of a
    // repeat, what X's input method took): theirs are passed over.
    std::deque<Key> x_keys_;
};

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
//
// A key's way from the window to the field, one Key (keys/key.hpp) all
// along:
//  1. shell/window_events.cpp, WindowEvents::x_event: on X11, the X
//     server's key event, read before SDL's, becomes a Key by x11::key_of
//     (shell/x11_window.cpp), with what it types by the one rule of
//     keys/typed_text.cpp. On Wayland, wayland::key_of
//     (shell/wayland_keys.cpp) makes it from SDL's event in step 2.
//  2. shell/window_events.cpp, WindowEvents::key: assistive technology
//     hears it first through key_filter (widgets/access_frame.cpp,
//     AccessFrame::key_event) and may keep it; SDL's event for it adds
//     whether it repeats and the modifiers held once it changed.
//  3. shell/input_method_connection.hpp, InputMethodConnection::key, hands
//     it to ime/key_router.cpp, ime::KeyRouter::key: while a field is
//     edited it goes to the framework's client (ime/ibus_client.cpp,
//     ime/fcitx_client.cpp) and waits for its answer (held, in order,
//     while the client still connects); one not taken goes on
//     from KeyRouter::pass_on, dead keys composed (ime/local_compose.cpp).
//  4. frame/input_queue.cpp, InputQueue::key, the router's KeyboardInput:
//     the key, then its text. InputQueue::give hands the toolkit its part
//     before its frame, InputQueue::take the field's after it, as Typed, in
//     Frame::typed (frame/frame_driver.cpp, FrameDriver).
//  5. widgets/text_field_input.cpp, TextField::take_typed: a key to
//     field/field_keys.cpp, field_key, its text to type_text.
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

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/frame.hpp"
#include "frame/input_queue.hpp"
#include "ime/input_method.hpp"

#include <SDL_events.h>

struct SDL_Window;
class InputMethod;

// What the window reported while the loop slept, translated from SDL's
// events: keys to the input method (which hands them on in order), the
// pointer and buttons to the input queue, and whether anything else
// (expose, resize, focus, the pointer entering or leaving, the wheel) asks
// for fresh frames.
struct WindowEvents {
    bool redraw = false;
    // The window system may have lost what the window showed (exposed,
    // resized, shown again): the next frame must be drawn whole, even one
    // that draws what was shown before.
    bool repaint = false;
    bool closed = false;
    // Where the window is on the screen and whether it has the desktop's
    // focus, as the window system last said: asking it each frame would be
    // two round trips to the X server.
    int x = 0;
    int y = 0;
    bool focused = false;
    // Sees every key first; a key it consumes goes no further.
    std::function<bool(const KeyEvent&)> key_filter;
    // Told when the window moves on the screen, which changes nothing drawn.
    std::function<void(int x, int y)> moved;
    // Told when the window loses the desktop's focus.
    std::function<void()> focus_lost;

    // Reads the window's place and focus once.
    WindowEvents(SDL_Window* window, InputQueue& input, InputMethod& keys);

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
    void route_waiting_key();
    void window_event(const SDL_WindowEvent& event);

    SDL_Window* window_;
    InputQueue& input_;
    InputMethod& keys_;
    // On Wayland no event of the window system's own comes with a key:
    // SDL's is all there is to tell assistive technology. Nor is the
    // window's place on the screen known there: it stays at 0, 0, as GTK
    // reports it there too.
    bool on_wayland_ = false;
    // The X server's word on the key SDL is about to report.
    std::optional<ime::Key> x_key_;
    bool x_key_consumed_ = false;
    // A Wayland key waiting for the text SDL reports right after it.
    std::optional<ime::Key> waiting_key_;
};

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame.hpp"
#include "frame/input_queue.hpp"

#include <SDL_events.h>
#include <SDL_timer.h>

struct SDL_Window;

// What the window reported while the loop slept: input in order, the input
// method's composition, and whether anything else (expose, resize, focus,
// the pointer entering or leaving, the wheel) asks for fresh frames.
struct WindowEvents {
    InputQueue& input;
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
    // What the input method is composing, as it last said.
    Composition composition;
    // Whether SDL turns keys into text (through the input method): while it
    // does not, keys type from what the X server says of them, so that text
    // typed in the same breath as a click into a field still arrives.
    bool text_input_on = false;
    // Sees every key first; a key it consumes goes no further.
    std::function<bool(const KeyEvent&)> key_filter;
    // Told when the window moves on the screen, which changes nothing drawn.
    std::function<void(int x, int y)> moved;
    // Told when the window loses the desktop's focus.
    std::function<void()> focus_lost;

    // Reads the window's place and focus once; input goes to `input`.
    WindowEvents(SDL_Window* window, InputQueue& input);

    // Takes one event from SDL's queue, in the order they came.
    void take(const SDL_Event& event);

    // Call after the last event SDL read in one go.
    void end_of_batch();

    // Keys wait for the input method's late word on them (see
    // wait_for_input_method): the loop must look for it, as SDL reads the
    // input method's connection only when it reads the window's.
    bool awaiting_input_method() const { return !late_.empty(); }
    // Milliseconds on SDL's clock; tests stand in their own.
    std::function<Uint32()> clock = SDL_GetTicks;

    // True when anything arrived since the last call.
    bool take_news()
    {
        const bool news = redraw || !input.empty();
        redraw = false;
        return news;
    }

    // Queues UTF-8 text as typed.
    void type(const std::string& utf8);
    // The input method composes `text` now (empty: nothing).
    void compose(Composition text);

  private:
    void key(const SDL_Event& event);
    // A key or text held back, with what the X server said of the key.
    struct HeldInput {
        SDL_Event event;
        bool consumed = false;
        std::string typed;
        unsigned keysym = 0;
    };
    HeldInput held_input(const SDL_Event& event);
    void replay(std::vector<HeldInput> held, bool taken_by_input_method);

    bool hold(const SDL_Event& event);
    bool wait_for_input_method(const SDL_Event& event, bool late);
    bool left_with_input_method(const SDL_Event& event, bool late);

    SDL_Window* window_;
    // On Wayland no event of the window system's own comes with a key:
    // SDL's is all there is to tell assistive technology. Nor is the
    // window's place on the screen known there: it stays at 0, 0, as GTK
    // reports it there too.
    bool on_wayland_ = false;
    // The X server's word on the key SDL is about to report.
    bool key_consumed_ = false;
    std::string typed_by_key_;
    unsigned keysym_by_key_ = 0;
    // When SDL read the X event of the key it is about to report: it asks
    // the input method in between, and gives up on it after 300 ms.
    std::optional<Uint32> key_read_at_;
    static constexpr Uint32 input_method_patience_ms = 250;
    // A key SDL gave up on, while nothing was composed, and the keys after
    // it (see wait_for_input_method).
    std::vector<HeldInput> late_;
    Uint32 late_since_ = 0;
    bool late_text_next_ = false;
    // Long enough for an input method loading its tables at the first key.
    static constexpr Uint32 input_method_word_ms = 2000;
    bool dropping_key_text_ = false;
    // The input method took a key since it last told us what it composes.
    bool input_method_took_key_ = false;
    // Keys held back until the input method's word on the composition they
    // ended has come in (see hold).
    std::vector<HeldInput> held_;
    bool last_held_was_key_down_ = false;
};

#pragma once

#include <memory>
#include <string>

#include "frame/frame.hpp"
#include "frame/input_queue.hpp"
#include "ime/choice.hpp"
#include "ime/key_router.hpp"
#include "shell/native_window.hpp"

struct SDL_Window;

// What connects the window to the input method: the window's keys go in,
// what it types comes out into the input queue. Where an input method framework
// runs (IBus or Fcitx 5, chosen as GTK chooses), keys go to it through its
// own client library, by the key router, and what it says comes back in
// order. Where none does, SDL's own way stays: XIM on X11 (the X server's
// compose and dead keys among it), the compositor's text-input on Wayland;
// SDL then turns keys into text and compositions itself.
class InputMethodConnection {
  public:
    // The framework chosen before the window opened (as on X11), and so
    // whether SDL was kept from opening an X input method.
    static ime::Framework choose_before_opening();

    InputMethodConnection(SDL_Window* window, const NativeWindow& native, InputQueue& input,
                          ime::Framework chosen_before_opening);
    ~InputMethodConnection();
    InputMethodConnection(const InputMethodConnection&) = delete;
    InputMethodConnection& operator=(const InputMethodConnection&) = delete;

    // A key as the window received it.
    void key(Key key) { router_->key(std::move(key)); }

    // Whether SDL turns keys into text and compositions now: its own input
    // method's, then given here.
    bool sdl_types() const { return sdl_typing_; }
    void sdl_text(const std::string& text);
    void sdl_composition(Composition composition);

    // A mouse button went down.
    void button_pressed() { router_->button_pressed(); }

    // After each frame: follows what the field being edited asks, in the
    // window at (window_x, window_y) on the screen, focused or not.
    void follow(const EditedField& asked, int window_x, int window_y, bool window_focused);

    // The window lost the desktop's focus: a composition in progress is
    // kept as typed.
    void focus_lost();

  private:
    void start_sdl_typing(bool digits);
    void stop_sdl_typing();

    SDL_Window* window_;
    bool on_wayland_;
    InputQueue& input_;
    std::unique_ptr<ime::KeyRouter> router_;
    bool sdl_typing_ = false;
    bool sdl_digits_ = false; // what SDL's input method was told the field holds
    Composition sdl_composition_;
    int caret_[4] = {-1, -1, -1, -1}; // as SDL was last told: x, y, width, height
};

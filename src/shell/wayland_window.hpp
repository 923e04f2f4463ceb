#pragma once

#include "frame/frame.hpp"
#include "shell/window_connection.hpp"

struct SDL_Window;
struct SDL_KeyboardEvent;
struct wl_display;

// What the shell asks of Wayland itself, under SDL.
namespace wayland {

// True when the window is a Wayland surface.
bool is_wayland(SDL_Window* window);

// SDL drops typed text while text input is off. On X11 the shell types from
// the X server's own key events then; on Wayland there are none, so SDL's
// text stays on, from the keyboard's keymap alone: the input method
// (text-input-v3) still goes off with text input.
void keep_typed_text(SDL_Window* window);

// The display connection, read by the one wait of the loop with
// wl_display_prepare_read: SDL reads the same connection when it pumps, so
// nobody may read it without saying so first.
class Connection : public WindowConnection {
  public:
    explicit Connection(SDL_Window* window);
    Watch prepare() override;
    void finish(bool readable) override;

  private:
    wl_display* display_ = nullptr;
    bool reading_ = false;
};

// Wayland tells a program nothing of the key beyond SDL's event, so the key
// assistive technology is told of is made from that: X keysyms and keycodes
// for the keys screen readers act on, the modifiers as X masks.
KeyEvent key_event(const SDL_KeyboardEvent& key);

} // namespace wayland

#pragma once

#include <vector>

#include "keys/key.hpp"
#include "shell/native_window.hpp"
#include "shell/window_connection.hpp"

struct SDL_KeyboardEvent;
struct wl_buffer;
struct wl_compositor;
struct wl_event_queue;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

// What the shell asks of Wayland itself, under SDL.
namespace wayland {

// The display connection, read by the one wait of the loop with
// wl_display_prepare_read: SDL reads the same connection when it pumps, so
// nobody may read it without saying so first.
class Connection : public WindowConnection {
  public:
    explicit Connection(const NativeWindow& native) : display_(native.wayland_display) {}
    Watch prepare() override;
    void finish(bool readable) override;

  private:
    wl_display* display_ = nullptr;
    bool reading_ = false;
};

// Wayland tells a program nothing of the key beyond SDL's event, so the key
// is made from that: X keysyms and keycodes for the keys screen readers and
// the field act on, the modifiers as X masks, and what it types by the
// keymap in force (SDL types only while its own text input is on, and that
// would hand the keys to the compositor's input method beside the
// program's own).
Key key_of(const SDL_KeyboardEvent& event);

// SDL takes a window's scale from the outputs its surface enters, or from
// the compositor's word on the surface where it speaks the fractional-scale
// protocol or wl_surface's preferred buffer scale. A compositor with
// neither (Debian 12's sway and GNOME) changes an output's scale without
// the window entering anything: SDL's display follows, its window does not.
// A one-pixel, see-through subsurface of the window's own learns which of
// SDL's outputs the window is on (the compositor names them to every
// surface on an output), and at a change of a display the window's surface
// is told of them again, as if it had just entered them: SDL then takes
// the output's new scale as it does on any move. Where the compositor
// speaks for the surface itself, SDL takes no notice of that.
class ScaleFollower {
  public:
    explicit ScaleFollower(const NativeWindow& native);
    ~ScaleFollower();
    ScaleFollower(const ScaleFollower&) = delete;
    ScaleFollower& operator=(const ScaleFollower&) = delete;

    // After every read of the connection: what the compositor said of the
    // subsurface.
    void dispatch();

    // One of SDL's displays changed (its scale among what may have).
    void display_changed();

    // The compositor's objects' listeners, here to reach the members.
    void global(wl_registry* registry, unsigned name, const char* interface, unsigned version);
    void global_removed(unsigned name);
    void entered(wl_output* output);
    void left(wl_output* output);

  private:
    void add_probe();

    wl_display* display_ = nullptr;
    wl_surface* window_surface_ = nullptr;
    wl_event_queue* queue_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_surface* probe_ = nullptr;
    wl_subsurface* probe_place_ = nullptr;
    wl_buffer* probe_pixel_ = nullptr;
    std::vector<unsigned> output_names_; // the compositor's names of its outputs
    std::vector<wl_output*> outputs_;    // the window is on these, as bound by whoever bound them
};

} // namespace wayland

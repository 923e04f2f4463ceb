#pragma once

#include <optional>
#include <string>

#include "keys/key.hpp"
#include "shell/native_window.hpp"
#include "shell/window_connection.hpp"

union _XEvent;

// What the shell asks of X11 itself, under SDL. Each answer has a plain
// default off X11, so a window on another system only goes without.
namespace x11 {

// The X connection's socket, to sleep on. Xlib may already hold events it
// read along with some reply, which the socket would not wake anyone for:
// those are "queued". Preparing sends the requests still buffered.
class Connection : public WindowConnection {
  public:
    explicit Connection(const NativeWindow& native) : native_(native) {}
    Watch prepare() override;

  private:
    NativeWindow native_;
};

// The program's name for the desktop, both halves of WM_CLASS, as the
// launcher's StartupWMClass says (SDL would put the executable's name
// first), and its icon, at every size.
void set_class(const NativeWindow& native, const char* name);
void set_icon(const NativeWindow& native);

// Screen pixels per point, from Xft.dpi as desktops set it (96 is 1), as
// the server holds it now.
float content_scale(const NativeWindow& native);

// Asks the X server to say when its resources (Xft.dpi among them) change,
// and tells whether an event says they did.
void watch_resources(const NativeWindow& native);
bool resources_changed(const NativeWindow& native, const _XEvent& event);

// SDL asks for its window to stay exactly where it was made: before the
// window is first shown, this leaves its place to the window manager again.
void leave_placement_to_window_manager(const NativeWindow& native);

// A key as the X server sent it, with the text it types for when SDL is not
// turning keys into text; SDL's event for it adds whether it repeats.
std::optional<Key> key_of(const NativeWindow& native, const _XEvent& event);

} // namespace x11

#pragma once

#include <optional>
#include <string>

#include "frame/frame.hpp"
#include "shell/window_connection.hpp"

struct SDL_Window;
struct SDL_SysWMmsg;

// What the shell asks of X11 itself, under SDL. Each answer has a plain
// default off X11, so a window on another system only goes without.
namespace x11 {

// The X connection's socket, to sleep on. Xlib may already hold events it
// read along with some reply, which the socket would not wake anyone for:
// those are "queued". Preparing sends the requests still buffered.
class Connection : public WindowConnection {
  public:
    explicit Connection(SDL_Window* window) : window_(window) {}
    Watch prepare() override;

  private:
    SDL_Window* window_;
};

// The program's name for the desktop (WM_CLASS, as the launcher's
// StartupWMClass says) is SDL's; its icon is set here, at every size.
void set_icon(SDL_Window* window);

// Screen pixels per point, from Xft.dpi as desktops set it (96 is 1).
float content_scale(SDL_Window* window);

// SDL asks for its window to stay exactly where it was made: before the
// window is first shown, this leaves its place to the window manager again.
void leave_placement_to_window_manager(SDL_Window* window);

// A key as the X server sent it: what assistive technology is told, and the
// text it types, for when SDL is not turning keys into text.
struct Key {
    KeyEvent event;
    unsigned state = 0; // the X state as it came, for input methods
    std::string typed;  // UTF-8; empty for keys that type nothing, or with Control or Alt held
};
std::optional<Key> key_of(SDL_Window* window, const SDL_SysWMmsg& message);

} // namespace x11

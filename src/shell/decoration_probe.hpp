#pragma once

namespace wayland {

// Whether the Wayland compositor, asked to draw a window's decorations,
// answers that the window must draw its own: asked of a toplevel of its own
// on a connection of its own, never shown, before SDL opens the window.
// False where no compositor answers, where it has no say in decorations, and
// where the one connection there is belongs to the window (WAYLAND_SOCKET).
bool leaves_decorations_to_windows();

} // namespace wayland

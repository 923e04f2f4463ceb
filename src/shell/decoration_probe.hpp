#pragma once

namespace wayland {

// Whether the Wayland compositor, asked to draw a window's decorations,
// answers that the window must draw its own: asked of a toplevel of its own
// on a connection of its own, never shown, before SDL opens the window.
// False where no compositor answers, or it has no say in decorations.
bool leaves_decorations_to_windows();

} // namespace wayland

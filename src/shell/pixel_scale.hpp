#pragma once

struct SDL_Window;
struct ImGuiIO;

// The toolkit works in the window's pixels. On X11 SDL's window units are
// pixels already; a Wayland compositor's are logical, with a buffer scale
// between them and the pixels drawn.
float pixels_per_window_unit(SDL_Window* window);

// Before each frame: the toolkit's display as large as the window's pixels.
void present_in_pixels(ImGuiIO& io, SDL_Window* window);

#pragma once

struct SDL_Window;
struct ImGuiIO;

// The toolkit works in the window's pixels. On X11 SDL's window units are
// pixels already; a Wayland compositor's are logical, with a buffer scale
// between them and the pixels drawn.
float pixels_per_window_unit(SDL_Window* window);

// After the backend's new frame: the display as large as its drawable, and
// the pointer in pixels.
void present_in_pixels(ImGuiIO& io, SDL_Window* window);

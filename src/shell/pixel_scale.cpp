/*
 * Relates SDL's window units to pixels and gives ImGui a display measured in pixels.
 */
#include "shell/pixel_scale.hpp"

#include <SDL3/SDL.h>
#include <imgui.h>

float pixels_per_window_unit(SDL_Window* window)
{
    int width = 0;
    int pixel_width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixel_width, &height);
    // Widths alone decide: 1600 pixels over 800 units give 2. A width of zero gives 1, so callers
    // can divide by the result.
    return width > 0 && pixel_width > 0 ? static_cast<float>(pixel_width) / static_cast<float>(width) : 1.0f;
}

void present_in_pixels(ImGuiIO& io, SDL_Window* window)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // The size is in pixels already; another scale here would enlarge it twice.
    io.DisplayFramebufferScale = ImVec2(1, 1);
}

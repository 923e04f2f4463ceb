#include "shell/pixel_scale.hpp"

#include <SDL.h>
#include <imgui.h>

float pixels_per_window_unit(SDL_Window* window)
{
    int width = 0;
    int drawable_width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &drawable_width, &height);
    return width > 0 && drawable_width > 0 ? static_cast<float>(drawable_width) / static_cast<float>(width) : 1.0f;
}

void present_in_pixels(ImGuiIO& io, SDL_Window* window)
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    const float factor = pixels_per_window_unit(window);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (io.MousePos.x != -FLT_MAX) {
        io.MousePos = ImVec2(io.MousePos.x * factor, io.MousePos.y * factor);
    }
}

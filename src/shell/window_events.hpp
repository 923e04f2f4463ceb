#pragma once

#include <functional>
#include <optional>

#include "shell/input_queue.hpp"
#include "shell/shell_app.hpp"

struct GLFWwindow;

// What the window reported while the loop slept: input in order, and
// whether anything else (expose, resize, focus, the pointer entering or
// leaving, the wheel, a new content scale) asks for fresh frames.
struct WindowEvents {
    InputQueue input;
    bool redraw = false;
    std::optional<float> new_scale;
    // Where the window is on the screen and whether it has the desktop's
    // focus, as the window system last said: asking it each frame would be
    // two round trips to the X server.
    int x = 0;
    int y = 0;
    bool focused = false;
    // Sees every key first; a key it consumes goes no further.
    std::function<bool(const KeyEvent&)> key_filter;

    // Draws a frame at once, from inside the event poll, when the window
    // changes size: each size shows laid out for itself as it is dragged,
    // rather than the last frame stretched or cut until the poll is over.
    std::function<void()> draw_resized;

    // Told when the window moves on the screen, which changes nothing drawn.
    std::function<void(int x, int y)> moved;

    // Installs the callbacks on `window`. Call after the toolkit's GLFW
    // backend has installed its own: buttons, keys and characters are taken
    // over from it (it keeps only the latest state, and that loses input), the
    // rest is passed on to it. Reads the window's place and focus once.
    void listen(GLFWwindow* window);

    // True when anything arrived since the last call.
    bool take_news()
    {
        const bool news = redraw || !input.empty();
        redraw = false;
        return news;
    }
};

// Sets io's modifier flags from the modifier keys held in io.KeysDown.
void update_modifiers(ImGuiIO& io);

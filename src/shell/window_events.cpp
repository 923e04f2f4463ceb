#include "shell/window_events.hpp"

#include <GLFW/glfw3.h>

#include "shell/key_event.hpp"

namespace {

// The toolkit backend's callbacks that are chained rather than replaced.
GLFWwindowfocusfun backend_focus = nullptr;
GLFWcursorenterfun backend_cursor_enter = nullptr;
GLFWscrollfun backend_scroll = nullptr;

WindowEvents& events_of(GLFWwindow* window)
{
    return *static_cast<WindowEvents*>(glfwGetWindowUserPointer(window));
}

bool is_modifier(int key)
{
    return key >= GLFW_KEY_LEFT_SHIFT && key <= GLFW_KEY_RIGHT_SUPER;
}

// Keys the toolkit acts on (Enter, Tab, Backspace, arrows, shortcuts) must
// keep their place among typed characters. A plain letter only types.
bool acts_in_order(int key, int mods)
{
    if (is_modifier(key) || (mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER))) {
        return true;
    }
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    for (int mapped : io.KeyMap) {
        if (mapped == key) {
            return true;
        }
    }
    return false;
}

void on_cursor_pos(GLFWwindow* window, double x, double y)
{
    events_of(window).input.move(ImVec2(static_cast<float>(x), static_cast<float>(y)));
}

void on_mouse_button(GLFWwindow* window, int button, int action, int)
{
    events_of(window).input.button(button, action == GLFW_PRESS);
}

void on_key(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    WindowEvents& events = events_of(window);
    if (events.key_filter && events.key_filter(key_event_of(key, scancode, action, mods))) {
        return;
    }
    if (action == GLFW_REPEAT) {
        // The toolkit repeats held keys itself; the shell keeps frames coming
        // while one is held.
        events_of(window).redraw = true;
        return;
    }
    events_of(window).input.key(key, action == GLFW_PRESS, acts_in_order(key, mods));
}

void on_char(GLFWwindow* window, unsigned codepoint)
{
    events_of(window).input.character(codepoint);
}

void on_scroll(GLFWwindow* window, double x, double y)
{
    if (backend_scroll) {
        backend_scroll(window, x, y);
    }
    events_of(window).redraw = true;
}

void on_focus(GLFWwindow* window, int focused)
{
    if (backend_focus) {
        backend_focus(window, focused);
    }
    events_of(window).focused = focused == GLFW_TRUE;
    events_of(window).redraw = true;
}

void on_pos(GLFWwindow* window, int x, int y)
{
    WindowEvents& events = events_of(window);
    events.x = x;
    events.y = y;
    if (events.moved) {
        events.moved(x, y);
    }
}

void on_cursor_enter(GLFWwindow* window, int entered)
{
    if (backend_cursor_enter) {
        backend_cursor_enter(window, entered);
    }
    events_of(window).redraw = true;
}

void on_refresh(GLFWwindow* window)
{
    events_of(window).redraw = true;
}

void on_framebuffer_size(GLFWwindow* window, int, int)
{
    WindowEvents& events = events_of(window);
    events.redraw = true;
    if (events.draw_resized) {
        events.draw_resized();
    }
}

void on_content_scale(GLFWwindow* window, float x, float)
{
    events_of(window).new_scale = x;
    events_of(window).redraw = true;
}

} // namespace

void WindowEvents::listen(GLFWwindow* window)
{
    glfwSetWindowUserPointer(window, this);
    glfwSetCursorPosCallback(window, on_cursor_pos);
    glfwSetMouseButtonCallback(window, on_mouse_button);
    glfwSetKeyCallback(window, on_key);
    glfwSetCharCallback(window, on_char);
    backend_scroll = glfwSetScrollCallback(window, on_scroll);
    backend_focus = glfwSetWindowFocusCallback(window, on_focus);
    backend_cursor_enter = glfwSetCursorEnterCallback(window, on_cursor_enter);
    glfwSetWindowRefreshCallback(window, on_refresh);
    glfwSetFramebufferSizeCallback(window, on_framebuffer_size);
    glfwSetWindowContentScaleCallback(window, on_content_scale);
    glfwSetWindowPosCallback(window, on_pos);
    glfwGetWindowPos(window, &x, &y);
    focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
}

void update_modifiers(ImGuiIO& io)
{
    const auto down = [&](int left, int right) { return io.KeysDown[left] || io.KeysDown[right]; };
    io.KeyCtrl = down(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
    io.KeyShift = down(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
    io.KeyAlt = down(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
    io.KeySuper = down(GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER);
}

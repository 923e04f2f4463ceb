#include "shell/event_wait.hpp"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Rounded up: waking a little early finds nothing due and sleeps again for
// 0 ms, over and over, until the time has come.
int poll_timeout_ms(double seconds)
{
    if (seconds <= 0) {
        return 0;
    }
    if (!(seconds * 1000 < INT_MAX)) {
        return -1;
    }
    return static_cast<int>(std::ceil(seconds * 1000));
}

// poll()'s timeouts, where -1 is "no limit".
int sooner(int a, int b)
{
    return a < 0 ? b : b < 0 ? a : std::min(a, b);
}

} // namespace

EventWait::EventWait() : context_(g_main_context_default()), owns_context_(g_main_context_acquire(context_)), fds_(8) {}

EventWait::~EventWait()
{
    if (owns_context_) {
        g_main_context_release(context_);
    }
}

void EventWait::wait(double seconds)
{
    Display* display = glfwGetX11Display();
    if (!display || !owns_context_) {
        // Not on X, or GLib's context is another thread's: GLFW sleeps alone.
        if (seconds <= 0) {
            glfwPollEvents();
        } else if (std::isinf(seconds)) {
            glfwWaitEvents();
        } else {
            glfwWaitEventsTimeout(seconds);
        }
        dispatch_glib(); // what is ready by now, at least
        return;
    }

    gint priority = 0;
    const bool glib_ready = g_main_context_prepare(context_, &priority);
    gint glib_timeout = -1;
    auto query = [&] {
        return g_main_context_query(context_, priority, &glib_timeout, fds_.data() + 1,
                                    static_cast<gint>(fds_.size() - 1));
    };
    gint glib_fds = query();
    if (glib_fds > static_cast<gint>(fds_.size() - 1)) {
        fds_.resize(static_cast<std::size_t>(glib_fds) + 1);
        glib_fds = query();
    }
    fds_[0] = GPollFD{ConnectionNumber(display), G_IO_IN, 0};

    int timeout = sooner(poll_timeout_ms(seconds), glib_timeout);
    // Xlib may already hold events, read from the socket along with some
    // reply: the socket would not wake us for those. XPending also sends
    // whatever requests are still buffered, so nobody waits on us.
    if (glib_ready || XPending(display) > 0) {
        timeout = 0;
    }
    g_poll(fds_.data(), static_cast<guint>(glib_fds + 1), timeout);

    glfwPollEvents();
    if (g_main_context_check(context_, priority, fds_.data() + 1, glib_fds)) {
        g_main_context_dispatch(context_);
    }
}

void EventWait::dispatch_glib()
{
    g_main_context_iteration(context_, FALSE);
}

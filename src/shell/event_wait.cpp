#include "shell/event_wait.hpp"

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

// Without a connection to sleep on, the window is looked at now and then.
constexpr int blind_window_ms = 10;

} // namespace

EventWait::EventWait() : context_(g_main_context_default()), owns_context_(g_main_context_acquire(context_)), fds_(8) {}

EventWait::~EventWait()
{
    if (owns_context_) {
        g_main_context_release(context_);
    }
}

void EventWait::wait(double seconds, WindowConnection& window)
{
    const WindowConnection::Watch watch = window.prepare();
    const int window_fd = watch.fd;
    const bool window_queued = watch.queued;
    // The window's connection is done with before GLib's sources run: they
    // may well ask the window system something.
    const auto finish = [&](const GPollFD& polled) {
        if (window_fd >= 0) {
            window.finish((polled.revents & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0);
        }
    };
    if (!owns_context_) {
        // GLib's context is another thread's: the window is all there is to wait for.
        GPollFD polled{window_fd, G_IO_IN, 0};
        const int timeout =
            window_fd < 0 ? sooner(poll_timeout_ms(seconds), blind_window_ms) : poll_timeout_ms(seconds);
        g_poll(&polled, 1, window_queued ? 0 : timeout);
        finish(polled);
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
    fds_[0] = GPollFD{window_fd, G_IO_IN, 0};
    int timeout = sooner(poll_timeout_ms(seconds), glib_timeout);
    if (window_fd < 0) {
        timeout = sooner(timeout, blind_window_ms);
    }
    if (glib_ready || window_queued) {
        timeout = 0;
    }
    g_poll(fds_.data(), static_cast<guint>(glib_fds + 1), timeout);
    finish(fds_[0]);

    if (g_main_context_check(context_, priority, fds_.data() + 1, glib_fds)) {
        g_main_context_dispatch(context_);
    }
}

void EventWait::dispatch_glib()
{
    g_main_context_iteration(context_, FALSE);
}

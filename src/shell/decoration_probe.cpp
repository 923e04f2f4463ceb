/*
 * Asks the Wayland compositor who draws window decorations, using a short-lived connection and a
 * toplevel that never gets a buffer. The registry handler binds the three globals the question
 * needs, the decoration and surface handlers record the reply, and wait_for_configure runs the
 * event loop until that reply or a deadline. The answer gathers in one Probe on the caller's
 * stack, passed to those handlers as their data. A missing global, a failed connection or no reply
 * gives false.
 */
#include "shell/decoration_probe.hpp"

#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace wayland {
namespace {

// Filled in by the listeners during dispatch, so it must outlive the last dispatch on the
// connection. A global still null after the roundtrip was not offered.
struct Probe {
    wl_compositor* compositor = nullptr;
    xdg_wm_base* wm_base = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    bool configured = false;
    bool client_side = false;
};

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* probe = static_cast<Probe*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        probe->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        probe->wm_base = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    } else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
        probe->decorations = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
    }
}

// Does nothing, but the entry must exist: libwayland aborts on an event whose handler is null.
void on_global_remove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener registry_listener{on_global, on_global_remove};

// A client that leaves pings unanswered may be treated as hung.
void on_ping(void*, xdg_wm_base* wm_base, uint32_t serial)
{
    xdg_wm_base_pong(wm_base, serial);
}

constexpr xdg_wm_base_listener wm_base_listener{on_ping};

// The decoration's mode comes before the surface's configure that ends the
// compositor's answer.
void on_surface_configure(void* data, xdg_surface*, uint32_t)
{
    static_cast<Probe*>(data)->configured = true;
}

constexpr xdg_surface_listener surface_listener{on_surface_configure};

void on_decoration_configure(void* data, zxdg_toplevel_decoration_v1*, uint32_t mode)
{
    static_cast<Probe*>(data)->client_side = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE;
}

constexpr zxdg_toplevel_decoration_v1_listener decoration_listener{on_decoration_configure};

// Events until the surface is configured; a compositor that does not answer
// within a second is taken to decorate, and the window opens as it would
// have without asking.
void wait_for_configure(wl_display* display, const Probe& probe)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(1);
    while (!probe.configured) {
        // Runs the handlers for events already queued, which may set configured; hence the second
        // check before sleeping.
        if (wl_display_dispatch_pending(display) < 0) {
            return;
        }
        if (probe.configured) {
            return;
        }
        // A nonzero prepare_read means events are already queued, so the loop goes back to
        // dispatch them instead of polling for what has already arrived.
        if (wl_display_flush(display) < 0 || wl_display_prepare_read(display) != 0) {
            continue;
        }
        // Taken anew each pass, so unrelated events do not restart the second: 400 ms in, poll
        // gets at most 600.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) {
            // A prepared read must end in either a cancel or a read; this path does not read.
            wl_display_cancel_read(display);
            return;
        }
        // Only moves events from the socket to the queue; their handlers run in dispatch_pending
        // on the next pass.
        if (wl_display_read_events(display) < 0) {
            return;
        }
    }
}

} // namespace

bool leaves_decorations_to_windows()
{
    // A connection handed down as a socket is the window's alone: connecting
    // takes it.
    if (std::getenv("WAYLAND_SOCKET") != nullptr) {
        return false;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    Probe probe;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &probe);
    // Waits until the compositor has announced its globals, so on_global has filled the probe
    // before it is tested.
    wl_display_roundtrip(display);
    if (probe.compositor != nullptr && probe.wm_base != nullptr && probe.decorations != nullptr) {
        xdg_wm_base_add_listener(probe.wm_base, &wm_base_listener, nullptr);
        wl_surface* surface = wl_compositor_create_surface(probe.compositor);
        xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(probe.wm_base, surface);
        xdg_surface_add_listener(shell_surface, &surface_listener, &probe);
        xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
        zxdg_toplevel_decoration_v1* decoration =
            zxdg_decoration_manager_v1_get_toplevel_decoration(probe.decorations, toplevel);
        zxdg_toplevel_decoration_v1_add_listener(decoration, &decoration_listener, &probe);
        // Asked as SDL asks it: the compositor's decorations, please.
        zxdg_toplevel_decoration_v1_set_mode(decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        // This first commit, with no buffer attached, is what asks the compositor for a configure;
        // the role and the decoration mode must be set before it.
        wl_surface_commit(surface);
        wait_for_configure(display, probe);
        // Innermost first, as the protocols require: the decoration before its toplevel, the
        // toplevel before its xdg_surface, that before the wl_surface, and wm_base only once its
        // surfaces are gone.
        zxdg_toplevel_decoration_v1_destroy(decoration);
        xdg_toplevel_destroy(toplevel);
        xdg_surface_destroy(shell_surface);
        wl_surface_destroy(surface);
    }
    if (probe.decorations != nullptr) {
        zxdg_decoration_manager_v1_destroy(probe.decorations);
    }
    if (probe.wm_base != nullptr) {
        xdg_wm_base_destroy(probe.wm_base);
    }
    if (probe.compositor != nullptr) {
        wl_compositor_destroy(probe.compositor);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A mode that arrived without the surface's configure is an unfinished answer and counts as
    // false.
    return probe.configured && probe.client_side;
}

} // namespace wayland

#include "shell/wayland_window.hpp"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace wayland {

WindowConnection::Watch Connection::prepare()
{
    if (!display_) {
        return {};
    }
    // What the frame asked of the compositor goes out before the sleep, or
    // its answer would never come.
    wl_display_flush(display_);
    if (wl_display_prepare_read(display_) != 0) {
        return {.fd = -1, .queued = true}; // events already read wait to be dispatched by SDL
    }
    reading_ = true;
    return {.fd = wl_display_get_fd(display_), .queued = false};
}

void Connection::finish(bool readable)
{
    if (!reading_) {
        return;
    }
    reading_ = false;
    if (readable) {
        wl_display_read_events(display_); // SDL dispatches them when it pumps
    } else {
        wl_display_cancel_read(display_);
    }
}

namespace {

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    static_cast<ScaleFollower*>(data)->global(registry, name, interface, version);
}

void on_global_remove(void* data, wl_registry*, uint32_t name)
{
    static_cast<ScaleFollower*>(data)->global_removed(name);
}

constexpr wl_registry_listener registry_listener{on_global, on_global_remove};

void on_enter(void* data, wl_surface*, wl_output* output)
{
    static_cast<ScaleFollower*>(data)->entered(output);
}

void on_leave(void* data, wl_surface*, wl_output* output)
{
    static_cast<ScaleFollower*>(data)->left(output);
}

constexpr wl_surface_listener probe_listener{on_enter, on_leave};

// A buffer of one see-through pixel, in shared memory.
wl_buffer* clear_pixel(wl_shm* shm)
{
    const int fd = memfd_create("chorely-probe", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    wl_buffer* buffer = nullptr;
    if (ftruncate(fd, 4) == 0) {
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, 4);
        buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
    }
    close(fd);
    return buffer;
}

} // namespace

ScaleFollower::ScaleFollower(const NativeWindow& native)
    : display_(native.wayland_display), window_surface_(native.wayland_surface)
{
    if (!display_ || !window_surface_) {
        return;
    }
    // A queue of its own: its events are taken when the follower chooses,
    // never in the middle of SDL's.
    queue_ = wl_display_create_queue(display_);
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), queue_);
    registry_ = wl_display_get_registry(display);
    wl_proxy_wrapper_destroy(display);
    wl_registry_add_listener(registry_, &registry_listener, this);
    wl_display_roundtrip_queue(display_, queue_);
    add_probe();
}

ScaleFollower::~ScaleFollower()
{
    if (probe_place_) {
        wl_subsurface_destroy(probe_place_);
    }
    if (probe_) {
        wl_surface_destroy(probe_);
    }
    if (probe_pixel_) {
        wl_buffer_destroy(probe_pixel_);
    }
    if (shm_) {
        wl_shm_destroy(shm_);
    }
    if (subcompositor_) {
        wl_subcompositor_destroy(subcompositor_);
    }
    if (compositor_) {
        wl_compositor_destroy(compositor_);
    }
    if (registry_) {
        wl_registry_destroy(registry_);
    }
    if (queue_) {
        wl_event_queue_destroy(queue_);
    }
}

void ScaleFollower::global(wl_registry* registry, unsigned name, const char* interface, unsigned /*version*/)
{
    const std::string_view named(interface);
    if (named == wl_compositor_interface.name) {
        compositor_ = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (named == wl_subcompositor_interface.name) {
        subcompositor_ =
            static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    } else if (named == wl_shm_interface.name) {
        shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (named == wl_output_interface.name) {
        output_names_.push_back(name);
    }
}

// An output went away: SDL lets go of its own, and the surface leaves it
// only perhaps before. None is kept that may be gone.
void ScaleFollower::global_removed(unsigned name)
{
    if (std::erase(output_names_, name) > 0) {
        outputs_.clear();
    }
}

void ScaleFollower::add_probe()
{
    if (!compositor_ || !subcompositor_ || !shm_) {
        return;
    }
    probe_pixel_ = clear_pixel(shm_);
    if (!probe_pixel_) {
        return;
    }
    probe_ = wl_compositor_create_surface(compositor_);
    wl_surface_add_listener(probe_, &probe_listener, this);
    // Nothing to click: the pointer goes through to the window.
    wl_region* none = wl_compositor_create_region(compositor_);
    wl_surface_set_input_region(probe_, none);
    wl_region_destroy(none);
    probe_place_ = wl_subcompositor_get_subsurface(subcompositor_, probe_, window_surface_);
    wl_subsurface_place_below(probe_place_, window_surface_);
    wl_surface_attach(probe_, probe_pixel_, 0, 0);
    wl_surface_commit(probe_); // shown with the window's next frame
}

void ScaleFollower::dispatch()
{
    if (queue_) {
        wl_display_dispatch_queue_pending(display_, queue_);
    }
}

void ScaleFollower::entered(wl_output* output)
{
    if (output && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end()) {
        outputs_.push_back(output);
    }
}

void ScaleFollower::left(wl_output* output)
{
    std::erase(outputs_, output);
}

void ScaleFollower::display_changed()
{
    if (!queue_) {
        return; // not on Wayland
    }
    dispatch();
    const auto* listener =
        static_cast<const wl_surface_listener*>(wl_proxy_get_listener(reinterpret_cast<wl_proxy*>(window_surface_)));
    if (!listener || !listener->enter) {
        return;
    }
    void* window = wl_surface_get_user_data(window_surface_);
    // The outputs as the compositor named them, some bound by SDL: those
    // SDL knows as its own, the others it passes over.
    for (wl_output* output : outputs_) {
        listener->enter(window, window_surface_, output);
    }
}

} // namespace wayland

// A drag-and-drop source of the tests' own on Wayland, as a program that
// drags text does it (wl-copy offers a selection, never a drag): it shows a
// small window, and when a pointer button is pressed on it starts a drag
// from there with that press, offering TEXT as text/plain;charset=utf-8 and
// text/plain. Whoever the drop lands on gets TEXT, lines and all, in the
// type it asks for. Exits 0 once the drop is finished (the target took the
// text), 1 if the drag was cancelled (no target took it), or 3 if no drag
// ended within CHORELY_TEST_PATIENCE seconds (300 unless set), as the
// tests' other waits. The window is known to the compositor as
// org.chorely.DragSource.
// usage: drag_source TEXT
#include "xdg-shell-client-protocol.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr uint32_t left_button = 0x110; // BTN_LEFT
constexpr uint32_t argb = 0xff3070c0;

// The state every listener shares: main owns it on its stack and hands its address to the
// listeners as their data pointer, so it must outlive all dispatching.
struct Source {
    std::string text;
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* data_manager = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_surface* surface = nullptr;
    // Null until the seat first reports a pointer.
    wl_pointer* pointer = nullptr;
    wl_data_device* data_device = nullptr;
    // Also the mark that a drag has begun: it is never reset, so one run starts at most one drag.
    wl_data_source* data_source = nullptr;
    bool pointer_here = false;
    // Empty while the outcome is open; main's loop runs until a data source event fills it.
    std::optional<int> exit_status;
};

// Ends the process with the same status as running out of patience, so callers need no path for a
// failed return.
void fail(const char* what)
{
    std::fprintf(stderr, "drag_source: %s\n", what);
    std::exit(3);
}

// A buffer of one colour, width x height: the surface needs a picture to be
// shown, and so to be pressed on.
wl_buffer* solid_buffer(wl_shm* shm, int width, int height)
{
    // Four bytes a pixel, rows without padding: 120 x 80 gives a stride of 480 and a size of
    // 38400.
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("drag_source", MFD_CLOEXEC);
    // A new memfd is empty; it needs its full length before the mapping is written to.
    if (fd < 0 || ftruncate(fd, size) != 0) {
        fail("no shared memory for the window");
    }
    auto* pixels = static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (pixels == MAP_FAILED) {
        fail("no shared memory for the window");
    }
    for (int i = 0; i < width * height; ++i) {
        pixels[i] = argb;
    }
    // The mapping served only to fill in the colour; the compositor reads the memory through the
    // descriptor it is sent.
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive, so the pool can go at once. The descriptor can
    // too, as libwayland duplicates it when the request is queued.
    wl_shm_pool_destroy(pool);
    close(fd);
    // Static because libwayland keeps the pointer to the listener, not a copy. The buffer is
    // destroyed only once the compositor no longer reads from it.
    static const wl_buffer_listener release = {[](void*, wl_buffer* b) { wl_buffer_destroy(b); }};
    wl_buffer_add_listener(buffer, &release, nullptr);
    return buffer;
}

const wl_data_source_listener data_source_listener = {
    .target =
        [](void*, wl_data_source*, const char* mime_type) {
            std::fprintf(stderr, "drag_source: the target accepts %s\n", mime_type ? mime_type : "nothing");
        },
    .send =
        [](void* data, wl_data_source*, const char* mime_type, int32_t fd) {
            const auto* source = static_cast<Source*>(data);
            std::fprintf(stderr, "drag_source: sending the text as %s\n", mime_type);
            const char* left = source->text.data();
            size_t to_write = source->text.size();
            // A pipe may take only part of the text at a time, so each round goes on from the
            // first byte not yet written.
            while (to_write > 0) {
                const ssize_t written = write(fd, left, to_write);
                if (written <= 0) {
                    break;
                }
                left += written;
                to_write -= static_cast<size_t>(written);
            }
            // Closing our end is what tells the reader that the text is complete; left open, it
            // would wait for more.
            close(fd);
        },
    .cancelled =
        [](void* data, wl_data_source*) {
            // The source's end after a finished drop is no cancelling.
            auto* source = static_cast<Source*>(data);
            if (!source->exit_status) {
                std::fprintf(stderr, "drag_source: the drag was cancelled\n");
                source->exit_status = 1;
            }
        },
    .dnd_drop_performed = [](void*, wl_data_source*) { std::fprintf(stderr, "drag_source: dropped\n"); },
    .dnd_finished =
        [](void* data, wl_data_source*) {
            std::fprintf(stderr, "drag_source: the target finished the drop\n");
            // Success is set here and not at the drop itself, since a dropped text may still go
            // untaken.
            static_cast<Source*>(data)->exit_status = 0;
        },
    .action = [](void*, wl_data_source*, uint32_t) {},
};

// The types and the action have to be set before the drag starts, as the compositor shows them to
// targets from then on. The serial must be that of the button press, whose grab the drag takes
// over.
void start_drag(Source& source, uint32_t serial)
{
    source.data_source = wl_data_device_manager_create_data_source(source.data_manager);
    wl_data_source_add_listener(source.data_source, &data_source_listener, &source);
    wl_data_source_offer(source.data_source, "text/plain;charset=utf-8");
    wl_data_source_offer(source.data_source, "text/plain");
    wl_data_source_set_actions(source.data_source, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
    wl_data_device_start_drag(source.data_device, source.data_source, source.surface, nullptr, serial);
    std::fprintf(stderr, "drag_source: drag started\n");
}

// Events of no interest still get an empty function, because libwayland aborts when an event
// arrives whose entry is null.
const wl_pointer_listener pointer_listener = {
    .enter =
        [](void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t, wl_fixed_t) {
            auto* source = static_cast<Source*>(data);
            source->pointer_here = surface == source->surface;
        },
    .leave = [](void* data, wl_pointer*, uint32_t, wl_surface*) { static_cast<Source*>(data)->pointer_here = false; },
    .motion = [](void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {},
    .button =
        [](void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
            auto* source = static_cast<Source*>(data);
            // Releases arrive as button events too, hence the check of the state; the check of
            // data_source makes later presses do nothing.
            if (source->pointer_here && !source->data_source && button == left_button &&
                state == WL_POINTER_BUTTON_STATE_PRESSED) {
                start_drag(*source, serial);
            }
        },
    .axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = nullptr, // not in the version bound
};

// A headless compositor's seat may gain its pointer only after the window
// is up, when the tests give it one.
const wl_seat_listener seat_listener = {
    .capabilities =
        [](void* data, wl_seat* seat, uint32_t capabilities) {
            auto* source = static_cast<Source*>(data);
            // Capabilities are sent again whenever they change, so this may run first without a
            // pointer and later with one. The second check keeps a repeat from creating another
            // pointer.
            if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !source->pointer) {
                source->pointer = wl_seat_get_pointer(seat);
                wl_pointer_add_listener(source->pointer, &pointer_listener, source);
            }
        },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_registry_listener registry_listener = {
    .global =
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
            auto* source = static_cast<Source*>(data);
            // Binds the lower of the two versions: 5 wanted and 9 offered gives 5, 5 wanted and 4
            // offered gives 4. Asking for more than is offered is a protocol error, and the cap
            // keeps away events that the listeners have no function for.
            const auto bind = [&](const wl_interface* type, uint32_t wanted) {
                return wl_registry_bind(registry, name, type, version < wanted ? version : wanted);
            };
            if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
                source->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
            } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
                source->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
            } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !source->seat) {
                source->seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
                // Added right after binding, so that the seat's first capabilities event finds its
                // listener.
                wl_seat_add_listener(source->seat, &seat_listener, source);
            } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
                source->data_manager = static_cast<wl_data_device_manager*>(bind(&wl_data_device_manager_interface, 3));
            } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
                source->shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
            }
        },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

// A window that leaves pings unanswered may be treated as hung by the compositor.
const xdg_wm_base_listener shell_listener = {
    .ping = [](void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

// Carries the size from the toplevel's configure to the surface's configure, which closes the
// sequence and is where the picture is made.
struct Toplevel {
    Source* source;
    int width = 0;
    int height = 0;
};

const xdg_toplevel_listener toplevel_listener = {
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
            auto* toplevel = static_cast<Toplevel*>(data);
            toplevel->width = width;
            toplevel->height = height;
        },
    .close = [](void*, xdg_toplevel*) {},
    .configure_bounds = nullptr, // neither in the version bound
    .wm_capabilities = nullptr,
};

// Each configure is answered with a picture of the size asked for (a small
// one where the compositor leaves the size to the window).
const xdg_surface_listener surface_listener = {
    .configure =
        [](void* data, xdg_surface* surface, uint32_t serial) {
            const auto* toplevel = static_cast<Toplevel*>(data);
            // Zero leaves that side to the window, and each side is judged alone: 0 x 0 becomes
            // 120 x 80, and 300 x 0 becomes 300 x 80.
            const int width = toplevel->width > 0 ? toplevel->width : 120;
            const int height = toplevel->height > 0 ? toplevel->height : 80;
            // The acknowledgement must come before the commit, which then counts as the answer to
            // this configure.
            xdg_surface_ack_configure(surface, serial);
            Source& source = *toplevel->source;
            // Every configure gets a new buffer, which its release listener destroys. Attach and
            // damage take effect only with the commit.
            wl_surface_attach(source.surface, solid_buffer(source.shm, width, height), 0, 0);
            wl_surface_damage(source.surface, 0, 0, width, height);
            wl_surface_commit(source.surface);
        },
};

} // namespace

// Binds the globals, puts up the window, then dispatches events until a listener sets the exit
// status or time runs out. A wrong number of arguments exits with 2, before any connection is
// made.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drag_source TEXT\n");
        return 2;
    }
    Source source;
    source.text = argv[1];
    source.display = wl_display_connect(nullptr);
    if (!source.display) {
        fail("cannot connect to the Wayland display");
    }
    wl_registry* registry = wl_display_get_registry(source.display);
    wl_registry_add_listener(registry, &registry_listener, &source);
    // Waits until the compositor has announced its globals, so that the check below sees all that
    // were bound.
    wl_display_roundtrip(source.display);
    if (!source.compositor || !source.shm || !source.seat || !source.data_manager || !source.shell) {
        fail("the compositor lacks a compositor, shm, seat, data device manager or xdg_wm_base");
    }
    xdg_wm_base_add_listener(source.shell, &shell_listener, nullptr);
    source.data_device = wl_data_device_manager_get_data_device(source.data_manager, source.seat);

    source.surface = wl_compositor_create_surface(source.compositor);
    // The listeners hold its address, so it stays in main's scope for as long as events are
    // dispatched.
    Toplevel toplevel{&source};
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(source.shell, source.surface);
    xdg_surface_add_listener(surface, &surface_listener, &toplevel);
    xdg_toplevel* window = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(window, &toplevel_listener, &toplevel);
    xdg_toplevel_set_app_id(window, "org.chorely.DragSource");
    xdg_toplevel_set_title(window, "Drag source");
    // This first commit has no buffer: it asks for the first configure, and attaching a picture
    // before that is a protocol error.
    wl_surface_commit(source.surface);

    const char* patience_set = std::getenv("CHORELY_TEST_PATIENCE");
    const auto patience = std::chrono::seconds(patience_set ? std::atoi(patience_set) : 300);
    // A steady clock, so a change of the system time neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!source.exit_status) {
        // Preparing to read fails while events are still queued, so those are dispatched until the
        // queue is empty.
        while (wl_display_prepare_read(source.display) != 0) {
            wl_display_dispatch_pending(source.display);
        }
        // Sends the requests the listeners queued; without it the compositor might not see them
        // while we wait for its reply.
        wl_display_flush(source.display);
        pollfd readable{wl_display_get_fd(source.display), POLLIN, 0};
        // Waits at most 100 ms, so the deadline is looked at even when no events come.
        if (poll(&readable, 1, 100) > 0) {
            if (wl_display_read_events(source.display) != 0) {
                fail("lost the connection to the compositor");
            }
        } else {
            // Every successful prepare has to be paired with either a read or a cancel.
            wl_display_cancel_read(source.display);
        }
        // Reading only queues the events; the listeners run here.
        wl_display_dispatch_pending(source.display);
        // An outcome that came in this very pass counts, even past the deadline.
        if (!source.exit_status && std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "drag_source: no drag %s within %lld s\n", source.data_source ? "ended" : "started",
                         static_cast<long long>(patience.count()));
            return 3;
        }
    }
    wl_display_disconnect(source.display);
    // The loop ends only once a status is set, so there is a value to return.
    return *source.exit_status;
}

// Gives a wlroots compositor's seat a pointer while it runs: a virtual
// pointer device (wlr-virtual-pointer-unstable-v1) that itself never moves.
// sway headless with no input devices has a seat with no pointer, and its
// clients then get no pointer at all: sway's own seat commands (`seat -
// cursor set X Y`, `cursor press button1`) move and press its cursor, but
// reach no window. Prints "ready" once the device exists; runs until
// stopped.
// usage: pointer_device
#include <wayland-client.h>

#include <cstdio>
#include <cstring>

namespace {

// The protocol's two interfaces as the client library needs them to send
// requests, written out here: no Debian package ships its XML. Only the
// requests up to the last one used must be listed, in the protocol's order.
extern const wl_interface virtual_pointer_interface;
const wl_interface* create_types[] = {&wl_seat_interface, &virtual_pointer_interface};
const wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", nullptr},
};
const wl_interface manager_interface = {"zwlr_virtual_pointer_manager_v1", 1, 2, manager_requests, 0, nullptr};
const wl_interface* no_types[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
const wl_interface virtual_pointer_interface = {"zwlr_virtual_pointer_v1", 1, 9, pointer_requests, 0, nullptr};

wl_proxy* manager = nullptr;

const wl_registry_listener registry_listener = {
    .global =
        [](void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
            if (std::strcmp(interface, manager_interface.name) == 0) {
                manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &manager_interface, 1));
            }
        },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "pointer_device: cannot connect to the Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, nullptr);
    wl_display_roundtrip(display);
    if (!manager) {
        std::fprintf(stderr, "pointer_device: the compositor offers no zwlr_virtual_pointer_manager_v1\n");
        return 1;
    }
    // No seat named: the compositor's default one.
    wl_proxy* pointer = wl_proxy_marshal_constructor(manager, 0, &virtual_pointer_interface, nullptr, nullptr);
    if (!pointer || wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "pointer_device: the compositor made no virtual pointer\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}

// Sets the scale of KWin's one output while it runs, as Plasma's display
// settings do: through kde_output_management_v2. kscreen-doctor, which would
// do the same, crashes when asked to set a scale on KWin 5.27, and KWin has
// no D-Bus call for it. Exits once KWin has answered: 0 if it applied the
// scale, 1 if it refused it, 2 if it could not be asked.
// usage: output_scale SCALE
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<kde_output_device_v2*> devices;
kde_output_management_v2* management = nullptr;

const wl_registry_listener registry_listener = {
    .global =
        [](void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
            // Never above the versions whose requests the generated code knows.
            if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
                const uint32_t bound = std::min<uint32_t>(version, kde_output_device_v2_interface.version);
                devices.push_back(static_cast<kde_output_device_v2*>(
                    wl_registry_bind(registry, name, &kde_output_device_v2_interface, bound)));
            } else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0) {
                const uint32_t bound = std::min<uint32_t>(version, kde_output_management_v2_interface.version);
                management = static_cast<kde_output_management_v2*>(
                    wl_registry_bind(registry, name, &kde_output_management_v2_interface, bound));
            }
        },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

enum class Answer { none, applied, failed };

const kde_output_configuration_v2_listener configuration_listener = {
    .applied = [](void* answer, kde_output_configuration_v2*) { *static_cast<Answer*>(answer) = Answer::applied; },
    .failed = [](void* answer, kde_output_configuration_v2*) { *static_cast<Answer*>(answer) = Answer::failed; },
};

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const double scale = argc == 2 ? std::strtod(argv[1], &end) : 0;
    if (argc != 2 || *end != '\0' || !(scale > 0)) {
        std::fprintf(stderr, "usage: output_scale SCALE\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "output_scale: cannot connect to the Wayland display\n");
        return 2;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, nullptr);
    wl_display_roundtrip(display);
    if (!management || devices.size() != 1) {
        std::fprintf(stderr, "output_scale: the compositor offers %s and %zu output devices; one of each is needed\n",
                     management ? "output management" : "no output management", devices.size());
        return 2;
    }

    Answer answer = Answer::none;
    kde_output_configuration_v2* configuration = kde_output_management_v2_create_configuration(management);
    kde_output_configuration_v2_add_listener(configuration, &configuration_listener, &answer);
    kde_output_configuration_v2_scale(configuration, devices.front(), wl_fixed_from_double(scale));
    kde_output_configuration_v2_apply(configuration);
    while (answer == Answer::none && wl_display_dispatch(display) >= 0) {
    }
    if (answer == Answer::none) {
        std::fprintf(stderr, "output_scale: the connection ended before the compositor answered\n");
        return 2;
    }
    if (answer == Answer::failed) {
        std::fprintf(stderr, "output_scale: the compositor refused scale %g\n", scale);
        return 1;
    }
    kde_output_configuration_v2_destroy(configuration);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}

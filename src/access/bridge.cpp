#include "access/bridge.hpp"

#include <atk-bridge.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "access/util.hpp"

namespace a11y {
namespace {

bool started = false;

// The bridge reaches the accessibility bus through the session bus. With no
// session bus in sight, libdbus would start one through X11 "autolaunch": a
// third of a second, and daemons that outlive the program. Go without.
bool session_bus_in_sight()
{
    for (const char* name : {"AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime != nullptr && stat((std::string(runtime) + "/bus").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

} // namespace

bool start_bridge()
{
    install_util();
    if (!session_bus_in_sight()) {
        return false;
    }
    started = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
    return started;
}

void stop_bridge()
{
    if (started) {
        atk_bridge_adaptor_cleanup();
        started = false;
    }
}

} // namespace a11y

/*
 * A non-empty bus address in the environment is enough; failing that, "bus" in XDG_RUNTIME_DIR
 * must exist and be a socket.
 */
#include "desktop/session_bus.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

bool session_bus_known()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

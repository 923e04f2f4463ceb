#include "access/bridge.hpp"

#include <atk-bridge.h>
#include <dbus/dbus.h>

#include <cstdlib>
#include <string>

#include "access/util.hpp"
#include "desktop/session_bus.hpp"

namespace a11y {
namespace {

bool started = false;

// A method of the bus itself, answered within a second, or null.
DBusMessage* ask_bus(DBusConnection* bus, const char* method, const char* name)
{
    DBusMessage* call =
        dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
    if (name != nullptr) {
        dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    }
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 1000, nullptr);
    dbus_message_unref(call);
    return reply;
}

bool name_has_owner(DBusConnection* bus, const char* name)
{
    DBusMessage* reply = ask_bus(bus, "NameHasOwner", name);
    if (reply == nullptr) {
        return false;
    }
    dbus_bool_t owned = FALSE;
    const bool yes = dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID) && owned;
    dbus_message_unref(reply);
    return yes;
}

bool name_activatable(DBusConnection* bus, const char* name)
{
    DBusMessage* reply = ask_bus(bus, "ListActivatableNames", nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool yes = false;
    char** names = nullptr;
    int count = 0;
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &names, &count, DBUS_TYPE_INVALID)) {
        for (int i = 0; i < count && !yes; ++i) {
            yes = std::string(names[i]) == name;
        }
        dbus_free_string_array(names);
    }
    dbus_message_unref(reply);
    return yes;
}

// The accessibility bus is named by its own address, or the session bus
// knows it by the launcher's name, running or to be started. Without it the
// bridge would warn on standard error, so it is asked first, over a
// connection of our own. With no session bus known, libdbus would start one
// through X11 "autolaunch": go without.
bool accessibility_bus_to_be_had()
{
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return true;
    }
    if (!session_bus_known()) {
        return false;
    }
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, nullptr);
    if (bus == nullptr) {
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    const bool found = name_has_owner(bus, "org.a11y.Bus") || name_activatable(bus, "org.a11y.Bus");
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return found;
}

} // namespace

bool start_bridge()
{
    install_util();
    if (!accessibility_bus_to_be_had()) {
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

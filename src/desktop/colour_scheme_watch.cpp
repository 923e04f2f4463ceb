/*
 * Follows the desktop's light or dark preference over D-Bus without blocking. The constructor asks
 * for the session bus, on_bus subscribes to changes and starts a read, and both the answer and
 * later signals end in set(), which reports only differences. The callbacks hold a plain pointer
 * to the watch, so it must stay at one address, and they run only while the GLib main context it
 * was made in is iterated.
 */
#include "desktop/colour_scheme_watch.hpp"
#include "desktop/session_bus.hpp"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr const char* portal = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings = "org.freedesktop.portal.Settings";
constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* colour_scheme_key = "color-scheme";

} // namespace

ColourSchemeWatch::ColourSchemeWatch(Changed changed) : changed_(std::move(changed)), cancellable_(g_cancellable_new())
{
    // With no known session bus nothing starts, and bus_ stays unset for the destructor to test.
    if (session_bus_known()) {
        g_bus_get(G_BUS_TYPE_SESSION, cancellable_, on_bus, this);
    }
}

ColourSchemeWatch::~ColourSchemeWatch()
{
    // Calls still under way finish later as cancelled, and leave `this` alone.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    if (bus_) {
        g_dbus_connection_signal_unsubscribe(bus_, subscription_);
        g_object_unref(bus_);
    }
}

// May run after the watch is destroyed, so self is not touched until cancellation has been ruled
// out.
void ColourSchemeWatch::on_bus(GObject*, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    if (cancelled || !bus) {
        if (bus) {
            g_object_unref(bus);
        }
        return;
    }
    auto& watch = *static_cast<ColourSchemeWatch*>(self);
    // The watch takes over the reference from g_bus_get_finish and drops it in its destructor.
    watch.bus_ = bus;
    // Listen first, then read: a change between the two is not lost.
    watch.subscription_ =
        g_dbus_connection_signal_subscribe(bus, portal, settings, "SettingChanged", portal_path, appearance,
                                           G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, self, nullptr);
    watch.read("ReadOne", on_read_one);
}

// Needs bus_ set, so on_bus stores it before the first call.
void ColourSchemeWatch::read(const char* method, GAsyncReadyCallback done)
{
    // No timeout: a portal that never answers leaves the scheme light, and a
    // timer would wake the window for nothing.
    g_dbus_connection_call(bus_, portal, portal_path, settings, method,
                           g_variant_new("(ss)", appearance, colour_scheme_key), nullptr, G_DBUS_CALL_FLAGS_NONE,
                           G_MAXINT, cancellable_, done, this);
}

void ColourSchemeWatch::on_read_one(GObject* source, GAsyncResult* result, gpointer self)
{
    take_answer(source, result, self, "Read"); // a portal older than ReadOne has Read
}

void ColourSchemeWatch::on_read(GObject* source, GAsyncResult* result, gpointer self)
{
    take_answer(source, result, self, nullptr);
}

// Shared end of both reads. If ReadOne is unknown, Read is tried once; on_read passes no older
// method, so a second failure settles as light instead of looping.
void ColourSchemeWatch::take_answer(GObject* source, GAsyncResult* result, gpointer self, const char* older_method)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    const bool unknown_method = error && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
    g_clear_error(&error);
    if (cancelled) {
        return; // the watch is gone
    }
    auto& watch = *static_cast<ColourSchemeWatch*>(self);
    if (unknown_method && older_method) {
        watch.read(older_method, on_read);
        return;
    }
    watch.set(colour_scheme_of(reply)); // errors, "not found" among them, leave null: light
    if (reply) {
        g_variant_unref(reply);
    }
}

void ColourSchemeWatch::on_setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                           GVariant* parameters, gpointer self)
{
    // g_variant_get below requires this exact type, so a signal of another shape is dropped first.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) {
        return;
    }
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The two strings are borrowed from parameters and must not be freed; value is a new
    // reference, released at the end.
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    // The subscription matches on the namespace alone, so changes to its other keys arrive here
    // too.
    if (std::strcmp(name_space, appearance) == 0 && std::strcmp(key, colour_scheme_key) == 0) {
        static_cast<ColourSchemeWatch*>(self)->set(colour_scheme_of(value));
    }
    g_variant_unref(value);
}

// If a signal says dark before the pending read also answers dark, changed_ runs once: the second
// call finds scheme_ already equal.
void ColourSchemeWatch::set(ColourScheme scheme)
{
    if (scheme != scheme_) {
        scheme_ = scheme;
        changed_(scheme);
    }
}

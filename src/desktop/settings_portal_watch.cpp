/*
 * Runs a chain of asynchronous GIO calls whose callbacks get the watch as a bare pointer. The
 * constructor asks for the bus, on_bus subscribes to changes and sends ReadAll, on_read_all takes
 * in the whole reply, and on_setting_changed takes one value per signal. These last two edit a
 * copy of settings_ and hand it to set, which reports it if it differs. Since a call can finish
 * after the watch is destroyed, on_bus and on_read_all rule out cancellation before they touch it.
 */
#include "desktop/settings_portal_watch.hpp"

#include <utility>

#include "desktop/portal_settings.hpp"
#include "desktop/session_bus.hpp"

namespace {

constexpr const char* portal = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings_interface = "org.freedesktop.portal.Settings";

} // namespace

SettingsPortalWatch::SettingsPortalWatch(Changed changed)
    : changed_(std::move(changed)), cancellable_(g_cancellable_new())
{
    // Without a bus nothing is started: bus_ stays null, and the destructor has no subscription to
    // end.
    if (session_bus_known()) {
        g_bus_get(G_BUS_TYPE_SESSION, cancellable_, on_bus, this);
    }
}

SettingsPortalWatch::~SettingsPortalWatch()
{
    // Calls still under way finish later as cancelled, and leave `this` alone.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    if (bus_) {
        // The signal handler has no cancellation to check, so the subscription must end here,
        // while the connection is still held.
        g_dbus_connection_signal_unsubscribe(bus_, subscription_);
        g_object_unref(bus_);
    }
}

void SettingsPortalWatch::on_bus(GObject*, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    // Worked out before the error is freed, as the test reads it.
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    if (cancelled || !bus) {
        if (bus) {
            g_object_unref(bus);
        }
        return;
    }
    auto& watch = *static_cast<SettingsPortalWatch*>(self);
    // The watch takes over the reference g_bus_get_finish returned; the destructor releases it.
    watch.bus_ = bus;
    // Listen first, then read: a change between the two is not lost.
    watch.subscription_ =
        g_dbus_connection_signal_subscribe(bus, portal, settings_interface, "SettingChanged", portal_path, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, self, nullptr);
    // No timeout: a portal that never answers leaves the defaults, and a
    // timer would wake the window for nothing.
    g_dbus_connection_call(bus, portal, portal_path, settings_interface, "ReadAll",
                           g_variant_new("(^as)", portal_namespaces), G_VARIANT_TYPE("(a{sa{sv}})"),
                           G_DBUS_CALL_FLAGS_NONE, G_MAXINT, watch.cancellable_, on_read_all, self);
}

void SettingsPortalWatch::on_read_all(GObject* source, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    if (cancelled || !reply) {
        return; // the watch is gone, or no portal: the defaults stand
    }
    auto& watch = *static_cast<SettingsPortalWatch*>(self);
    // Starts from the current settings, so a value a signal brought earlier survives when the
    // reply lacks its key. Gathering the reply in a copy also means one call of changed_ for all
    // of it.
    DesktopSettings settings = watch.settings_;
    GVariantIter* spaces = nullptr;
    g_variant_get(reply, "(a{sa{sv}})", &spaces);
    const gchar* name_space = nullptr;
    GVariantIter* keys = nullptr;
    // g_variant_iter_loop releases `keys` and `value` itself on the next round, so neither is
    // freed here, and leaving either loop early would leak them. The "&s" strings point into the
    // reply, which must outlast the loops.
    while (g_variant_iter_loop(spaces, "{&sa{sv}}", &name_space, &keys)) {
        const gchar* key = nullptr;
        GVariant* value = nullptr;
        while (g_variant_iter_loop(keys, "{&sv}", &key, &value)) {
            take_portal_setting(settings, name_space, key, value);
        }
    }
    g_variant_iter_free(spaces);
    g_variant_unref(reply);
    watch.set(std::move(settings));
}

void SettingsPortalWatch::on_setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                             GVariant* parameters, gpointer self)
{
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) {
        return;
    }
    auto& watch = *static_cast<SettingsPortalWatch*>(self);
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The two strings are borrowed from `parameters`, but "v" hands over a new reference, released
    // below whether or not the key was followed.
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    DesktopSettings settings = watch.settings_;
    if (take_portal_setting(settings, name_space, key, value)) {
        watch.set(std::move(settings));
    }
    g_variant_unref(value);
}

void SettingsPortalWatch::set(DesktopSettings settings)
{
    // settings_ is replaced before the call, so a callback that asks settings() sees the new
    // values. A repeated signal with an equal value ends here.
    if (settings != settings_) {
        settings_ = std::move(settings);
        changed_(settings_);
    }
}

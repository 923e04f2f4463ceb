/*
 * Picks an input method framework from settings first and from what runs last. choose() does no
 * input or output of its own: the environment is read by setting_from_environment(), and the
 * question of what runs goes through a callback, for which runs() has the fitting signature. That
 * question may block on the session bus, so it comes after everything cheaper.
 */
#include "ime/choice.hpp"

#include "desktop/session_bus.hpp"

#include <gio/gio.h>
#include <ibus.h>

#include <cstdlib>

namespace ime {
namespace {

Framework named(const std::string& name)
{
    if (name == "ibus") {
        return Framework::ibus;
    }
    if (name == "fcitx" || name == "fcitx5") {
        return Framework::fcitx;
    }
    return Framework::none;
}

// "@im=ibus", as X11 session scripts set it.
Framework named_by_xmodifiers(const std::string& xmodifiers)
{
    const auto at = xmodifiers.find("@im=");
    if (at == std::string::npos) {
        return Framework::none;
    }
    // The search starts past the '@' just found. In "@im=ibus@x=y" the next one is at 8, so 8 - 0
    // - 4 = 4 characters are taken: "ibus".
    const auto end = xmodifiers.find('@', at + 1);
    return named(xmodifiers.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4));
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string must not be made from null, so an unset variable reads as an empty one.
    return value ? value : "";
}

} // namespace

Framework choose(const Setting& setting, const std::function<bool(Framework)>& running)
{
    if (!setting.gtk_im_module.empty()) {
        return named(setting.gtk_im_module); // another module named (xim, simple...): the window's own way
    }
    if (setting.wayland) {
        return Framework::none; // the compositor's text-input, as GTK takes it there
    }
    // Unlike the module name above, an unknown name here does not decide: the search goes on to
    // what runs.
    if (const Framework by_xmodifiers = named_by_xmodifiers(setting.xmodifiers); by_xmodifiers != Framework::none) {
        return by_xmodifiers;
    }
    // Fcitx is asked first, so it wins where both run.
    for (const Framework framework : {Framework::fcitx, Framework::ibus}) {
        if (running(framework)) {
            return framework;
        }
    }
    return Framework::none;
}

Setting setting_from_environment(bool wayland)
{
    return {environment("GTK_IM_MODULE"), environment("XMODIFIERS"), wayland};
}

bool runs(Framework framework)
{
    if (framework == Framework::ibus) {
        ibus_init();
        return ibus_get_address() != nullptr;
    }
    if (framework != Framework::fcitx || !session_bus_known()) {
        return false;
    }
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        return false;
    }
    // Waits a second at most; a failure or timeout leaves the reply null, which counts as not
    // running.
    GVariant* reply =
        g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", g_variant_new("(s)", "org.fcitx.Fcitx5"), G_VARIANT_TYPE("(b)"),
                                    G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return owned;
}

} // namespace ime

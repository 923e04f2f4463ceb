#pragma once

#include <functional>

#include <gio/gio.h>

#include "desktop/desktop_settings.hpp"

// Follows the desktop's settings through the freedesktop settings portal on
// the session bus: the colour scheme and contrast, and GNOME's and KDE's
// interface font, text size, caret and double click. Everything happens on
// GLib's default main context, in the thread that dispatches it: no call
// blocks, no timer runs. Every setting stays unknown until the portal
// answers, and so without a portal, a setting, or a session bus; none of
// those is worth a word.
class SettingsPortalWatch {
  public:
    using Changed = std::function<void(const DesktopSettings&)>;

    // `changed` is called, from the main context, each time a setting
    // Chorely follows changes.
    explicit SettingsPortalWatch(Changed changed);
    ~SettingsPortalWatch();
    SettingsPortalWatch(const SettingsPortalWatch&) = delete;
    SettingsPortalWatch& operator=(const SettingsPortalWatch&) = delete;

    const DesktopSettings& settings() const { return settings_; }

  private:
    static void on_bus(GObject* source, GAsyncResult* result, gpointer self);
    static void on_read_all(GObject* source, GAsyncResult* result, gpointer self);
    static void on_setting_changed(GDBusConnection* bus, const gchar* sender, const gchar* path, const gchar* interface,
                                   const gchar* signal, GVariant* parameters, gpointer self);

    void set(DesktopSettings settings);

    Changed changed_;
    DesktopSettings settings_;
    GCancellable* cancellable_;
    GDBusConnection* bus_ = nullptr;
    guint subscription_ = 0;
};

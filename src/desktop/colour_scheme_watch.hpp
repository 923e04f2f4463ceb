#pragma once

#include <functional>

#include <gio/gio.h>

#include "desktop/colour_scheme.hpp"

// Follows the desktop's light/dark preference through the freedesktop
// settings portal on the session bus. Everything happens on GLib's default
// main context, in the thread that dispatches it: no call blocks, no timer
// runs. The scheme is light until the portal answers, and stays so without a
// portal, a setting, or a session bus; none of those is worth a word.
class ColourSchemeWatch {
  public:
    using Changed = std::function<void(ColourScheme)>;

    // `changed` is called, from the main context, each time the scheme
    // changes.
    explicit ColourSchemeWatch(Changed changed);
    ~ColourSchemeWatch();
    ColourSchemeWatch(const ColourSchemeWatch&) = delete;
    ColourSchemeWatch& operator=(const ColourSchemeWatch&) = delete;

    ColourScheme scheme() const { return scheme_; }

  private:
    static void on_bus(GObject* source, GAsyncResult* result, gpointer self);
    static void on_read_one(GObject* source, GAsyncResult* result, gpointer self);
    static void on_read(GObject* source, GAsyncResult* result, gpointer self);
    static void take_answer(GObject* source, GAsyncResult* result, gpointer self, const char* older_method);
    static void on_setting_changed(GDBusConnection* bus, const gchar* sender, const gchar* path, const gchar* interface,
                                   const gchar* signal, GVariant* parameters, gpointer self);

    void read(const char* method, GAsyncReadyCallback done);
    void set(ColourScheme scheme);

    Changed changed_;
    ColourScheme scheme_ = ColourScheme::light;
    GCancellable* cancellable_;
    GDBusConnection* bus_ = nullptr;
    guint subscription_ = 0;
};

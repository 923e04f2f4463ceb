#pragma once

#include <optional>

#include "desktop/desktop_settings.hpp"
#include "shell/native_window.hpp"

union _XEvent;

namespace x11 {

// The desktop's XSETTINGS, which its settings daemon (GNOME's, Xfce's,
// MATE's, xsettingsd) publishes on a window of its own for GTK to read:
// the interface font, text dpi, caret and double click. Followed as the
// daemon changes them, stops, or starts, through the X events SDL reads
// anyway: nothing more wakes the program.
class Settings {
  public:
    explicit Settings(const NativeWindow& native);

    // What the daemon publishes; nothing while no daemon runs.
    const std::optional<DesktopSettings>& settings() const { return settings_; }

    // True when `event` changed the settings: they are read again.
    bool take(const _XEvent& event);

  private:
    void find_daemon();

    NativeWindow native_;
    unsigned long selection_ = 0; // _XSETTINGS_S<screen>, owned by the daemon
    unsigned long property_ = 0;  // _XSETTINGS_SETTINGS, on the daemon's window
    unsigned long manager_ = 0;   // MANAGER, sent to the root when a daemon starts
    unsigned long daemon_ = 0;    // the daemon's window
    std::optional<DesktopSettings> settings_;
};

} // namespace x11

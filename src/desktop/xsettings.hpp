#pragma once

#include <cstdint>
#include <span>

#include "desktop/desktop_settings.hpp"

// The settings in an X11 _XSETTINGS_SETTINGS property, as the desktop's
// settings daemon (GNOME's, Xfce's, MATE's, xsettingsd) publishes them for
// GTK: those Chorely follows, read from the property's bytes. The bytes come
// from another program, so a short or malformed property gives what could
// be read before the fault and never reads past the end.
DesktopSettings read_xsettings(std::span<const std::uint8_t> property);

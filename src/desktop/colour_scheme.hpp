#pragma once

#include <glib.h>

// Light or dark, as the desktop prefers. The settings portal's
// org.freedesktop.appearance color-scheme says 0 (no preference), 1 (dark)
// or 2 (light); only an explicit dark is dark, as in GNOME and KDE, whose
// applications are light unless asked otherwise.
enum class ColourScheme { light, dark };

// The scheme a portal value names: a reply of ReadOne ("(v)" holding "u"),
// of the older Read ("(v)" holding "v" holding "u"), or the value of a
// SettingChanged signal ("v" holding "u"). Anything else, null included,
// is light.
ColourScheme colour_scheme_of(GVariant* value);

#pragma once

#include <string_view>

#include <glib.h>

#include "desktop/desktop_settings.hpp"

// The settings portal's namespaces Chorely reads, for ReadAll.
extern const char* const portal_namespaces[];

// Takes one value the settings portal gives (in a ReadAll reply or a
// SettingChanged signal; "v" wrappings are looked through) into `settings`:
// true when it is one Chorely follows. A value of another type than the
// desktop's own is left alone.
bool take_portal_setting(DesktopSettings& settings, std::string_view name_space, std::string_view key, GVariant* value);

/*
 * Sorts one portal value by namespace and key into the field of DesktopSettings it belongs to.
 * take_portal_setting takes off the wrappings, picks the branch and passes GNOME's interface keys
 * on to take_gnome_interface; most values then go through take, which checks the type before it
 * reads. The result tells whether the key is a known one, not whether anything was stored.
 */
#include "desktop/portal_settings.hpp"

#include <cstdint>
#include <string>

// The null ends the list for GVariant's "^as" format, which counts up to it. A namespace matched
// in take_portal_setting has to be here too, or ReadAll is not asked for it.
const char* const portal_namespaces[] = {"org.freedesktop.appearance",       "org.gnome.desktop.interface",
                                         "org.gnome.desktop.a11y.interface", "org.gnome.desktop.peripherals.mouse",
                                         "org.kde.kdeglobals.General",       nullptr};

namespace {

// Read wraps a value once more than ReadAll and the signal; no portal
// wraps it deeper than that.
constexpr int deepest_wrapping = 2;

// `value` with its variant wrappings taken off, referenced.
GVariant* unwrapped(GVariant* value)
{
    // One reference is held at a time: the inner value is fetched before the outer one is
    // released, and the caller must release the last.
    GVariant* inner = g_variant_ref(value);
    for (int depth = 0; depth < deepest_wrapping && g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT); ++depth) {
        GVariant* next = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = next;
    }
    return inner;
}

// GLib's getters may not be called on a value of another type, hence the check. True comes back
// even on a mismatch, because the key was recognised.
template <typename T>
bool take(std::optional<T>& setting, GVariant* value, const GVariantType* type, T (*read)(GVariant*))
{
    if (g_variant_is_of_type(value, type)) {
        setting = read(value);
    }
    return true;
}

std::string read_string(GVariant* value)
{
    // The characters belong to the variant; the returned string is a copy that outlives it.
    return g_variant_get_string(value, nullptr);
}
bool read_boolean(GVariant* value)
{
    return g_variant_get_boolean(value) != FALSE;
}
int read_integer(GVariant* value)
{
    return g_variant_get_int32(value);
}
double read_double(GVariant* value)
{
    return g_variant_get_double(value);
}

bool take_gnome_interface(DesktopSettings& settings, std::string_view key, GVariant* value)
{
    if (key == "font-name") {
        return take(settings.font_name, value, G_VARIANT_TYPE_STRING, read_string);
    }
    if (key == "text-scaling-factor") {
        take(settings.text_scaling, value, G_VARIANT_TYPE_DOUBLE, read_double);
        // Written as a negated range so that NaN, which fails both comparisons, is dropped too. A
        // factor of 1.25 stays; 5 makes the setting unknown again.
        if (settings.text_scaling && !(*settings.text_scaling >= 0.5 && *settings.text_scaling <= 3)) {
            settings.text_scaling.reset(); // GNOME's own range
        }
        return true;
    }
    if (key == "cursor-blink") {
        return take(settings.cursor_blink, value, G_VARIANT_TYPE_BOOLEAN, read_boolean);
    }
    if (key == "cursor-blink-time") {
        take(settings.cursor_blink_time_ms, value, G_VARIANT_TYPE_INT32, read_integer);
        // Unknown rather than zero, so that DesktopSettings::over can still fill it from another
        // source.
        if (settings.cursor_blink_time_ms && *settings.cursor_blink_time_ms <= 0) {
            settings.cursor_blink_time_ms.reset();
        }
        return true;
    }
    if (key == "cursor-blink-timeout") {
        take(settings.cursor_blink_timeout_s, value, G_VARIANT_TYPE_INT32, read_integer);
        if (settings.cursor_blink_timeout_s && *settings.cursor_blink_timeout_s <= 0) {
            settings.cursor_blink_timeout_s = INT32_MAX; // never stops
        }
        return true;
    }
    return false;
}

} // namespace

bool take_portal_setting(DesktopSettings& settings, std::string_view name_space, std::string_view key,
                         GVariant* wrapped)
{
    GVariant* value = unwrapped(wrapped);
    bool taken = false;
    if (name_space == "org.freedesktop.appearance" && key == "color-scheme") {
        settings.scheme = colour_scheme_of(value);
        taken = true;
    } else if (name_space == "org.freedesktop.appearance" && key == "contrast") {
        // 1 asks for higher contrast; GNOME's own switch says the same.
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
            // Other numbers store false, which counts as an answer and is not a gap for `over` to
            // fill.
            settings.high_contrast = g_variant_get_uint32(value) == 1;
        }
        taken = true;
    } else if (name_space == "org.gnome.desktop.a11y.interface" && key == "high-contrast") {
        taken = take(settings.high_contrast, value, G_VARIANT_TYPE_BOOLEAN, read_boolean);
    } else if (name_space == "org.gnome.desktop.interface") {
        taken = take_gnome_interface(settings, key, value);
    } else if (name_space == "org.gnome.desktop.peripherals.mouse" && key == "double-click") {
        take(settings.double_click_time_ms, value, G_VARIANT_TYPE_INT32, read_integer);
        taken = true;
    } else if (name_space == "org.kde.kdeglobals.General" && key == "font") {
        // Shares its field with GNOME's font-name: when a reply holds both, the one read last
        // stays.
        taken = take(settings.font_name, value, G_VARIANT_TYPE_STRING, read_string);
    }
    // Gives back the reference unwrapped took; `wrapped` itself remains the caller's.
    g_variant_unref(value);
    return taken;
}

#include "desktop/colour_scheme.hpp"

namespace {

constexpr guint32 prefers_dark = 1;

// Read wraps the value in one more variant than ReadOne; no portal wraps
// it deeper than that.
constexpr int deepest_wrapping = 2;

} // namespace

ColourScheme colour_scheme_of(GVariant* value)
{
    if (!value) {
        return ColourScheme::light;
    }
    GVariant* inner =
        g_variant_is_of_type(value, G_VARIANT_TYPE("(v)")) ? g_variant_get_child_value(value, 0) : g_variant_ref(value);
    for (int depth = 0; depth < deepest_wrapping && g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT); ++depth) {
        GVariant* unwrapped = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = unwrapped;
    }
    const bool dark = g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(inner) == prefers_dark;
    g_variant_unref(inner);
    return dark ? ColourScheme::dark : ColourScheme::light;
}

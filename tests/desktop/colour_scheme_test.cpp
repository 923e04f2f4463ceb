/*
 * Feeds colour_scheme_of values written in GVariant's text format and checks the scheme it reads
 * from them. Dark comes only from an unsigned 32-bit 1, bare or within the wrappings the portal
 * uses; the other types, numbers and shapes in the table, and a missing value, give light.
 */
#include <gtest/gtest.h>

#include "desktop/colour_scheme.hpp"

namespace {

struct PortalValue {
    const char* what;
    const char* text; // in GVariant's text format, typed
    ColourScheme expected;
};

// ReadOne answers "(v)" holding "u"; Read wraps it once more; the
// SettingChanged signal carries "v" holding "u".
const PortalValue portal_values[] = {
    {"ReadOne: dark", "(<uint32 1>,)", ColourScheme::dark},
    {"ReadOne: light", "(<uint32 2>,)", ColourScheme::light},
    {"ReadOne: no preference", "(<uint32 0>,)", ColourScheme::light},
    {"ReadOne: a value not defined yet", "(<uint32 3>,)", ColourScheme::light},
    {"Read: dark", "(<<uint32 1>>,)", ColourScheme::dark},
    {"Read: light", "(<<uint32 2>>,)", ColourScheme::light},
    {"signal: dark", "<uint32 1>", ColourScheme::dark},
    {"signal: light", "<uint32 2>", ColourScheme::light},
    {"signed integer", "(<int32 1>,)", ColourScheme::light},
    {"64-bit integer", "(<uint64 1>,)", ColourScheme::light},
    {"a string", "(<'dark'>,)", ColourScheme::light},
    {"bare uint32, unwrapped", "uint32 1", ColourScheme::dark},
    {"wrapped three times", "(<<<uint32 1>>>,)", ColourScheme::light},
    {"tuple of two", "(<uint32 1>, <uint32 1>)", ColourScheme::light},
    {"empty tuple", "()", ColourScheme::light},
};

TEST(ColourScheme, FromPortalValues)
{
    for (const auto& [what, text, expected] : portal_values) {
        GError* error = nullptr;
        // With no type given, the text alone sets it, so "<int32 1>" and "<uint32 1>" reach the
        // function as different types.
        GVariant* value = g_variant_parse(nullptr, text, nullptr, nullptr, &error);
        // The message is built only when parsing fails, and error is set in that case.
        ASSERT_NE(value, nullptr) << text << ": " << error->message;
        EXPECT_EQ(colour_scheme_of(value), expected) << what << ": " << text;
        g_variant_unref(value);
    }
}

TEST(ColourScheme, MissingValueIsLight)
{
    EXPECT_EQ(colour_scheme_of(nullptr), ColourScheme::light);
}

} // namespace

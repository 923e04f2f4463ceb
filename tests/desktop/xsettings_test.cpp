/*
 * Builds XSETTINGS properties byte by byte and checks what read_xsettings makes of them: complete
 * ones in both byte orders, ones whose values have the wrong type or range, and ones cut short or
 * overwritten. Property writes a 12-byte header, appends one record for each chained call and
 * brings the count in the header up to date, so its bytes form a whole property after every call.
 * gnome_like supplies the full set that the first test compares field by field and the last test
 * damages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/xsettings.hpp"

namespace {

// An _XSETTINGS_SETTINGS property as a settings daemon writes it.
class Property {
  public:
    explicit Property(bool big_endian = false) : big_(big_endian)
    {
        // The first byte gives the byte order, 1 for big-endian and 0 for little-endian, and three
        // bytes of padding follow. With the two numbers after it the header is 12 bytes long, so
        // the count sits at offsets 8 to 11, where counted() rewrites it.
        bytes_ = {static_cast<std::uint8_t>(big_endian ? 1 : 0), 0, 0, 0};
        card(4, 7); // serial
        card(4, 0); // the count, set as settings are added
    }

    Property& integer(const std::string& name, std::int32_t value)
    {
        head(0, name);
        card(4, static_cast<std::uint32_t>(value));
        return counted();
    }
    Property& string(const std::string& name, const std::string& value)
    {
        head(1, name);
        // The length is that of the string alone, without the padding text() adds: "rgb" is
        // written with length 3 and takes four bytes.
        card(4, static_cast<std::uint32_t>(value.size()));
        text(value);
        return counted();
    }
    Property& colour(const std::string& name)
    {
        head(2, name);
        // Four 16-bit channels make eight bytes, so the next record starts on a multiple of four
        // without padding. A reader that skipped any other amount would lose its place for the
        // settings that follow.
        for (int i = 0; i < 4; ++i) {
            card(2, 0xffff);
        }
        return counted();
    }

    std::vector<std::uint8_t> bytes() const { return bytes_; }

  private:
    void card(int size, std::uint32_t value)
    {
        for (int i = 0; i < size; ++i) {
            // The lowest byte goes first in little-endian and last in big-endian. For size 2 and
            // value 3 the shifts are 0 then 8, giving 3, 0; in big-endian they are 8 then 0,
            // giving 0, 3.
            const int shift = 8 * (big_ ? size - 1 - i : i);
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void text(const std::string& value)
    {
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        // Pads by the length of the whole buffer, which comes to the same as padding the string,
        // because each string starts on a multiple of four. "Xft/DPI" has seven bytes and gets one
        // zero; "Gtk/FontName" has twelve and gets none.
        while (bytes_.size() % 4) {
            bytes_.push_back(0);
        }
    }
    void head(std::uint8_t type, const std::string& name)
    {
        bytes_.push_back(type);
        bytes_.push_back(0);
        card(2, static_cast<std::uint32_t>(name.size()));
        text(name);
        card(4, 3); // the serial of its last change
    }
    Property& counted()
    {
        ++count_;
        std::vector<std::uint8_t> count;
        for (int i = 0; i < 4; ++i) {
            const int shift = 8 * (big_ ? 3 - i : i);
            bytes_[8 + i] = static_cast<std::uint8_t>(count_ >> shift);
        }
        return *this;
    }

    bool big_;
    std::uint32_t count_ = 0;
    std::vector<std::uint8_t> bytes_;
};

Property gnome_like(bool big_endian)
{
    Property property(big_endian);
    // The DPI is sent in 1024ths, so 144 * 1024 has to read back as 144.0.
    property.string("Gtk/FontName", "DejaVu Serif 13")
        .integer("Xft/DPI", 144 * 1024)
        .colour("Gtk/ColorScheme") // skipped over, whatever it holds
        .integer("Gdk/WindowScalingFactor", 2)
        .integer("Xft/Antialias", 1)
        .string("Xft/HintStyle", "hintfull")
        .string("Xft/RGBA", "rgb")
        .integer("Net/CursorBlink", 0)
        .integer("Net/CursorBlinkTime", 1000)
        .integer("Gtk/CursorBlinkTimeout", 5)
        .integer("Net/DoubleClickTime", 800)
        .integer("Net/DoubleClickDistance", 8)
        .string("Net/ThemeName", "HighContrast")
        .string("Net/IconThemeName", "Adwaita");
    return property;
}

TEST(XSettings, ReadsWhatTheDaemonPublishesInEitherByteOrder)
{
    for (const bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
        const DesktopSettings settings = read_xsettings(gnome_like(big_endian).bytes());
        EXPECT_EQ(settings.font_name, "DejaVu Serif 13");
        EXPECT_EQ(settings.dpi, 144.0);
        EXPECT_EQ(settings.window_scaling, 2);
        EXPECT_EQ(settings.antialias, true);
        EXPECT_EQ(settings.hint_style, "hintfull");
        EXPECT_EQ(settings.subpixel, "rgb");
        EXPECT_EQ(settings.cursor_blink, false);
        EXPECT_EQ(settings.cursor_blink_time_ms, 1000);
        EXPECT_EQ(settings.cursor_blink_timeout_s, 5);
        EXPECT_EQ(settings.double_click_time_ms, 800);
        EXPECT_EQ(settings.double_click_distance, 8);
        EXPECT_EQ(settings.high_contrast, true);
        // No setting in the property gives a text scaling, so the field has to stay empty.
        EXPECT_FALSE(settings.text_scaling);
    }
}

TEST(XSettings, LeavesUnsetAndNonsenseValuesUnknown)
{
    Property property;
    // Each record is well formed, so only its value or its type can make the reader turn it down.
    // The negative numbers travel as 0xffffffff.
    property.integer("Xft/DPI", -1)
        .integer("Net/CursorBlinkTime", 0)
        .integer("Gdk/WindowScalingFactor", 1000)
        .string("Xft/HintStyle", "hintwhatever")
        .integer("Gtk/FontName", 12)          // a string's name with an integer
        .string("Net/DoubleClickTime", "800") // and the other way round
        .integer("Gtk/CursorBlinkTimeout", -1);
    const DesktopSettings settings = read_xsettings(property.bytes());
    EXPECT_FALSE(settings.dpi);
    EXPECT_FALSE(settings.cursor_blink_time_ms);
    EXPECT_FALSE(settings.window_scaling);
    EXPECT_FALSE(settings.hint_style);
    EXPECT_FALSE(settings.font_name);
    EXPECT_FALSE(settings.double_click_time_ms);
    EXPECT_EQ(settings.cursor_blink_timeout_s, INT32_MAX) << "GTK's -1: the caret never stops blinking";
}

// Another program writes the property: every cut of it, and every byte
// changed, reads what comes before the fault and never past the end (the
// sanitizer run watches that).
TEST(XSettings, ReadsAnyDamagedPropertySafely)
{
    const std::vector<std::uint8_t> whole = gnome_like(false).bytes();
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        const DesktopSettings settings = read_xsettings(part);
        // A cut below 12 bytes leaves the header incomplete, so nothing but the defaults may come
        // back. Longer cuts can hold whole settings before the break, and they only have to be
        // read without a fault.
        if (cut < 12) {
            EXPECT_EQ(settings, DesktopSettings()) << cut;
        }
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x7f, 0xff}) {
            std::vector<std::uint8_t> damaged = whole;
            // Order byte, count, types, lengths and text are all hit in turn, so a length can
            // claim far more bytes than are left. The result is not compared, since a changed byte
            // may still make a valid setting.
            damaged[at] = value;
            read_xsettings(damaged);
        }
    }
    EXPECT_EQ(read_xsettings(std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}), DesktopSettings())
        << "an unknown byte order";
}

} // namespace

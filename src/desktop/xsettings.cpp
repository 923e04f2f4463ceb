/*
 * Walks a packed list of settings and keeps those it knows. read_xsettings reads the header, whose
 * first byte fixes the byte order of the numbers after it, then goes through the records: type,
 * name, serial, value. Bytes holds the position and gives out numbers and text while enough bytes
 * are left. Integers and strings go to take_integer and take_string, which match the name, check
 * the value where it has limits and fill a field. Records with unknown names must still be read in
 * full, since the next one starts where they end.
 */
#include "desktop/xsettings.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace {

// A reader of the property's bytes in the byte order its first byte names,
// every read checked against the end.
class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool big_endian = false;

    bool skip(std::size_t count)
    {
        // at_ never passes the size, so the subtraction cannot wrap, whereas adding a large count
        // to at_ could.
        if (count > bytes_.size() - at_) {
            // Going to the end makes later reads fail as well, which is why some callers ignore
            // the result.
            at_ = bytes_.size();
            return false;
        }
        at_ += count;
        return true;
    }

    std::optional<std::uint32_t> card(int size)
    {
        const auto count = static_cast<std::size_t>(size);
        if (count > bytes_.size() - at_) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Takes the most significant byte first in either order: the bytes 1, 2 give 258 when
            // big-endian and 513 when little-endian.
            const std::uint32_t byte = bytes_[at_ + (big_endian ? i : count - 1 - i)];
            value = value << 8 | byte;
        }
        at_ += count;
        return value;
    }

    // `length` bytes of text, then the padding to a multiple of four.
    std::optional<std::string_view> text(std::uint32_t length)
    {
        // A length of 5 takes up 8 bytes and a length of 8 stays 8. The view returned has the
        // unpadded length and points into the property, so what is kept must be copied.
        const std::size_t padded = (static_cast<std::size_t>(length) + 3) & ~std::size_t{3};
        if (padded > bytes_.size() - at_) {
            return std::nullopt;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += padded;
        return text;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

enum Type : std::uint8_t { integer = 0, string = 1, colour = 2 };

// GTK's default for an integer: the daemon says it has no value.
constexpr std::int32_t unset = -1;

void take_integer(DesktopSettings& settings, std::string_view name, std::int32_t value)
{
    // For the blink timeout -1 has a meaning of its own, handled below, so it is let through.
    if (value == unset && name != "Gtk/CursorBlinkTimeout") {
        return;
    }
    if (name == "Xft/DPI") {
        if (value > 0) {
            // The value comes in 1024ths of a dot per inch: 98304 gives 96.
            settings.dpi = value / 1024.0;
        }
    } else if (name == "Gdk/WindowScalingFactor") {
        if (value >= 1 && value <= 8) {
            settings.window_scaling = value;
        }
    } else if (name == "Xft/Antialias") {
        settings.antialias = value != 0;
    } else if (name == "Xft/Hinting") {
        // Zero settles the style, while another number does not say how strong the hinting is and
        // leaves that to Xft/HintStyle. Both write the same field, so the later record wins.
        if (value == 0) {
            settings.hint_style = "hintnone";
        }
    } else if (name == "Net/CursorBlink") {
        settings.cursor_blink = value != 0;
    } else if (name == "Net/CursorBlinkTime") {
        if (value > 0) {
            settings.cursor_blink_time_ms = value;
        }
    } else if (name == "Gtk/CursorBlinkTimeout") {
        // GTK's "never stops" is the largest integer; -1 is read the same.
        settings.cursor_blink_timeout_s = value <= 0 ? INT32_MAX : value;
    } else if (name == "Net/DoubleClickTime") {
        if (value > 0) {
            settings.double_click_time_ms = value;
        }
    } else if (name == "Net/DoubleClickDistance") {
        if (value >= 0) {
            settings.double_click_distance = value;
        }
    }
}

void take_string(DesktopSettings& settings, std::string_view name, std::string_view value)
{
    if (name == "Gtk/FontName") {
        settings.font_name = std::string(value);
    } else if (name == "Xft/HintStyle") {
        if (value == "hintnone" || value == "hintslight" || value == "hintmedium" || value == "hintfull") {
            settings.hint_style = std::string(value);
        }
    } else if (name == "Xft/RGBA") {
        if (value == "none" || value == "rgb" || value == "bgr" || value == "vrgb" || value == "vbgr") {
            settings.subpixel = std::string(value);
        }
    } else if (name == "Net/ThemeName") {
        // GNOME's high contrast on X11 is a theme of that name.
        settings.high_contrast = value.starts_with("HighContrast");
    }
}

} // namespace

DesktopSettings read_xsettings(std::span<const std::uint8_t> property)
{
    DesktopSettings settings;
    Bytes bytes(property);
    // A single byte reads the same in either order, so this works before big_endian is set.
    const auto order = bytes.card(1);
    if (!order || *order > 1) {
        return settings;
    }
    bytes.big_endian = *order == 1;
    bytes.skip(3);
    bytes.card(4); // the serial
    const auto count = bytes.card(4);
    // A missing count gives no rounds, and one larger than the data ends at the first read that
    // fails.
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        const auto type = bytes.card(1);
        bytes.skip(1);
        const auto name_length = bytes.card(2);
        const auto name = name_length ? bytes.text(*name_length) : std::nullopt;
        // The serial is read inside the condition, after type and name, and leaves the position at
        // the value.
        if (!type || !name || !bytes.card(4)) { // the serial of its last change
            break;
        }
        if (*type == integer) {
            const auto value = bytes.card(4);
            if (!value) {
                break;
            }
            // The cast brings back the sign: 0xFFFFFFFF becomes -1, which take_integer knows as
            // unset.
            take_integer(settings, *name, static_cast<std::int32_t>(*value));
        } else if (*type == string) {
            const auto length = bytes.card(4);
            const auto value = length ? bytes.text(*length) : std::nullopt;
            if (!value) {
                break;
            }
            take_string(settings, *name, *value);
        } else if (*type == colour) {
            // No colour is followed, but its eight bytes must be passed over to reach the next
            // record.
            if (!bytes.skip(8)) {
                break;
            }
        } else {
            break; // a type of unknown size: nothing after it can be found
        }
    }
    return settings;
}

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The face the desktop names for its interface: a family, its weight on
// CSS's scale (400 regular, 700 bold) and its slant. No family is
// fontconfig's sans-serif.
struct InterfaceFont {
    std::string family;
    int weight = 400;
    bool italic = false;

    bool operator==(const InterfaceFont&) const = default;
};

// One face of an installed font file (collections hold several).
struct FontFace {
    std::string file;
    int index = 0;
    bool colour = false; // colour bitmaps (emoji), not outlines

    bool operator==(const FontFace&) const = default;
};

// Where the interface finds its fonts. The desktop's answer comes from
// fontconfig; tests substitute one to see the fallbacks.
class FontLookup {
  public:
    virtual ~FontLookup() = default;

    // The face of the interface font last named, or else the desktop's
    // default sans-serif, if any font is installed.
    virtual std::optional<FontFace> interface_face() = 0;

    // The interface font from now on; the faces for other characters are
    // then preferred in its order.
    virtual void use_interface_font(const InterfaceFont& font) { (void)font; }

    // The installed faces that draw `codepoint`, the desktop's preferred first.
    virtual std::vector<FontFace> faces_with(char32_t codepoint) = 0;

    // The first of those that is a colour face, or is not one: what a title
    // needs for each new character, so it stops as soon as it finds it.
    virtual std::optional<FontFace> first_face_with(char32_t codepoint, bool colour)
    {
        for (FontFace& face : faces_with(codepoint)) {
            if (face.colour == colour) {
                return std::move(face);
            }
        }
        return std::nullopt;
    }
};

std::unique_ptr<FontLookup> desktop_fonts();

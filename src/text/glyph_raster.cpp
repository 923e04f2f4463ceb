/*
 * Turns one glyph of a FreeType face into RGBA pixels plus its whole-pixel offsets from the pen
 * and the baseline. Unusable input is refused first; then colour glyphs arrive drawn and are only
 * repackaged, while outlines are loaded, rendered and converted here. A failure on either path
 * comes back as nothing, so callers must check before using the bitmap.
 */
#include "text/glyph_raster.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "text/colour_glyph.hpp"

namespace {

std::optional<GlyphBitmap> rasterise_colour(FT_Face face, unsigned glyph, float pixel_size)
{
    auto drawn = draw_colour_glyph(face, glyph, pixel_size);
    if (!drawn) {
        return std::nullopt;
    }
    GlyphBitmap bitmap;
    bitmap.width = drawn->width;
    bitmap.height = drawn->height;
    bitmap.left = static_cast<int>(std::lround(drawn->left));
    bitmap.top = static_cast<int>(std::lround(drawn->top));
    bitmap.colour = true;
    bitmap.pixels = std::move(drawn->pixels);
    return bitmap;
}

std::optional<GlyphBitmap> rasterise_outline(FT_Face face, unsigned glyph, float pixel_size)
{
    // FreeType takes the size in 1/64 point, and at 72 dpi a point is a pixel: 12.5 px becomes
    // 800.
    const auto size = static_cast<FT_F26Dot6>(std::lround(pixel_size * 64));
    if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0 || FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
        return std::nullopt;
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return std::nullopt;
    }
    GlyphBitmap bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows lie `pitch` bytes apart, which padding can make more than the width.
        const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        for (int x = 0; x < bitmap.width; ++x) {
            // Coverage 0x80 becomes 0x80FFFFFF, white at about half alpha.
            bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] =
                0x00FFFFFFu | static_cast<std::uint32_t>(row[x]) << 24;
        }
    }
    return bitmap;
}

} // namespace

std::optional<GlyphBitmap> rasterise_glyph(FT_FaceRec_* face, unsigned glyph, float pixel_size, bool colour)
{
    // The negated test refuses a NaN size too.
    if (!face || !(pixel_size > 0)) {
        return std::nullopt;
    }
    return colour ? rasterise_colour(face, glyph, pixel_size) : rasterise_outline(face, glyph, pixel_size);
}

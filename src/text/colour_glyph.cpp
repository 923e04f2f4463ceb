/*
 * Turns one glyph of a colour font into straight-alpha pixels at the wanted em. The overload
 * taking font bytes opens a FreeType library and face for one call, looks up the glyph and hands
 * over to the overload taking an open face. That one selects a size, loads the bitmap into the
 * face's glyph slot and copies it into a float image. The image is resampled while still
 * premultiplied and only then packed to 32 bits. Failures on the way give nullopt.
 */
#include "text/colour_glyph.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Pixel = std::array<float, 4>; // premultiplied B, G, R, A in 0..1

// Pixels lie row by row, width * height of them; at() does no bounds check.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Each destination pixel averages the source area it covers, partly covered
// source pixels by their share: a sharp reduction without aliasing. Averaging
// premultiplied colour keeps transparent pixels from darkening the edges.
Image resample_rows(Image& source, int width)
{
    Image result{width, source.height, std::vector<Pixel>(static_cast<std::size_t>(width) * source.height)};
    const double step = static_cast<double>(source.width) / width;
    for (int x = 0; x < width; ++x) {
        const double from = x * step;
        const double to = from + step;
        for (int y = 0; y < source.height; ++y) {
            Pixel sum{};
            // Shrinking 5 pixels to 2 gives a step of 2.5: the first result takes pixels 0 and 1
            // whole and half of 2, the second the other half of 2 with 3 and 4. The shares add up
            // to the step, so dividing by it below gives the mean.
            for (int sx = static_cast<int>(from); sx < source.width && sx < to; ++sx) {
                const double share = std::min<double>(sx + 1, to) - std::max<double>(sx, from);
                for (int c = 0; c < 4; ++c) {
                    sum[c] += static_cast<float>(share) * source.at(sx, y)[c];
                }
            }
            for (int c = 0; c < 4; ++c) {
                result.at(x, y)[c] = static_cast<float>(sum[c] / step);
            }
        }
    }
    return result;
}

Image transposed(Image& source)
{
    Image result{source.height, source.width, std::vector<Pixel>(source.pixels.size())};
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            result.at(y, x) = source.at(x, y);
        }
    }
    return result;
}

// Width first, then height by the same row pass on the transposed image; the second transpose
// restores the orientation.
Image resample(Image source, int width, int height)
{
    Image wide = resample_rows(source, width);
    Image tall = transposed(wide);
    Image done = resample_rows(tall, height);
    return transposed(done);
}

Image read_bgra(const FT_Bitmap& bitmap)
{
    Image image{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                std::vector<Pixel>(static_cast<std::size_t>(bitmap.width) * bitmap.rows)};
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be longer than its pixels.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                image.at(x, y)[c] = row[4 * x + c] / 255.0f;
            }
        }
    }
    return image;
}

std::uint32_t straight_rgba(const Pixel& bgra)
{
    const float alpha = bgra[3];
    // Fully transparent pixels leave here, before the division by alpha.
    if (alpha <= 0) {
        return 0;
    }
    // Clamped because rounding in the averages can leave a colour slightly above its alpha. Red
    // 0.25 at alpha 0.5 becomes 0.5, stored as 128.
    auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    // Little-endian R, G, B, A bytes, as the toolkit's IM_COL32.
    return byte(bgra[2] / alpha) | byte(bgra[1] / alpha) << 8 | byte(bgra[0] / alpha) << 16 | byte(alpha) << 24;
}

// The strike closest above the wanted size, so the reduction has detail to
// average; the largest when none is that big.
int best_strike(const FT_Face face, float em_pixels)
{
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        // y_ppem is in 64ths of a pixel. With strikes of 32, 64 and 109 pixels, an em of 40 picks
        // 64 and an em of 200 picks 109.
        const float size = face->available_sizes[i].y_ppem / 64.0f;
        const float best_size = face->available_sizes[best].y_ppem / 64.0f;
        const bool big_enough = size >= em_pixels;
        const bool best_big_enough = best_size >= em_pixels;
        if ((big_enough && (!best_big_enough || size < best_size)) ||
            (!big_enough && !best_big_enough && size > best_size)) {
            best = i;
        }
    }
    return best;
}

} // namespace

std::optional<ColourGlyph> draw_colour_glyph(FT_FaceRec_* face, unsigned glyph_index, float em_pixels)
{
    // Glyph 0 is the font's missing-glyph box, also what a failed character lookup returns.
    if (glyph_index == 0 || !FT_HAS_COLOR(face)) {
        return std::nullopt;
    }
    float strike_pixels = 0;
    if (face->num_fixed_sizes > 0) {
        const int strike = best_strike(face, em_pixels);
        if (FT_Select_Size(face, strike) != 0) {
            return std::nullopt;
        }
        strike_pixels = face->available_sizes[strike].y_ppem / 64.0f;
    } else {
        // A face without strikes is rendered at the next whole pixel size, so the scale below
        // never exceeds 1.
        strike_pixels = std::ceil(em_pixels);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(strike_pixels)) != 0) {
            return std::nullopt;
        }
    }
    if (FT_Load_Glyph(face, glyph_index, FT_LOAD_COLOR) != 0 ||
        (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    // A glyph that comes out as a plain grey bitmap is refused here, even in a colour face.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || slot->bitmap.width == 0 || slot->bitmap.rows == 0) {
        return std::nullopt;
    }
    const float scale = em_pixels / strike_pixels;
    ColourGlyph glyph;
    // A 136-pixel-wide bitmap from a 109-pixel strike becomes 20 wide at an em of 16. At least 1,
    // as resampling divides by the size.
    glyph.width = std::max(1, static_cast<int>(std::lround(slot->bitmap.width * scale)));
    glyph.height = std::max(1, static_cast<int>(std::lround(slot->bitmap.rows * scale)));
    glyph.left = slot->bitmap_left * scale;
    glyph.top = slot->bitmap_top * scale;
    glyph.advance = slot->advance.x / 64.0f * scale;
    const Image scaled = resample(read_bgra(slot->bitmap), glyph.width, glyph.height);
    glyph.pixels.reserve(scaled.pixels.size());
    for (const Pixel& pixel : scaled.pixels) {
        glyph.pixels.push_back(straight_rgba(pixel));
    }
    return glyph;
}

std::optional<ColourGlyph> draw_colour_glyph(std::span<const unsigned char> font_file, int index, char32_t codepoint,
                                             float em_pixels)
{
    FT_Library library = nullptr;
    if (font_file.empty() || FT_Init_FreeType(&library) != 0) {
        return std::nullopt;
    }
    std::optional<ColourGlyph> glyph;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font_file.data(), static_cast<FT_Long>(font_file.size()), index, &face) == 0) {
        glyph = draw_colour_glyph(face, FT_Get_Char_Index(face, codepoint), em_pixels);
        // The face reads font_file in place, so the bytes must last until here; the glyph owns its
        // pixels and outlives both face and library.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return glyph;
}

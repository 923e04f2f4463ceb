#pragma once

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/draw_line.hpp"
#include "text/glyph_raster.hpp"
#include "text/text_renderer.hpp"

// One textured quad of a draw list: where it is drawn, which atlas pixels
// it shows, and its tint.
struct Quad {
    ImVec2 min;
    ImVec2 max;
    int atlas_x = 0;
    int atlas_y = 0;
    int width = 0;
    int height = 0;
    ImU32 colour = 0;
};

// The text renderer shared by the tests that do not look at the atlas's
// fill: opening fonts is the slow part.
inline TextRenderer& shared_text()
{
    static TextRenderer text;
    return text;
}

// A draw list of its own, outside any window, and the quads drawn into it.
class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() : context_(ImGui::CreateContext()), list_(ImGui::GetDrawListSharedData()) { clear(); }
    ~DrawListTest() override { ImGui::DestroyContext(context_); }

    void clear()
    {
        list_._ResetForNewFrame();
        list_.PushClipRect({-1e5f, -1e5f}, {1e5f, 1e5f});
    }

    float draw(TextRenderer& text, std::string_view title, float max_width = 1e30f, ImVec2 at = {0, 0},
               ImU32 colour = IM_COL32(200, 100, 50, 255))
    {
        return draw_line(list_, text, title, pixel_size, at, colour, max_width);
    }

    // Quads in the order drawn; PrimRectUV writes corners a, (b.x, a.y), b, (a.x, b.y).
    std::vector<Quad> quads(TextRenderer& text) const
    {
        std::vector<Quad> found;
        const auto size = static_cast<float>(text.atlas().size());
        for (int i = 0; i + 3 < list_.VtxBuffer.Size; i += 4) {
            const ImDrawVert& a = list_.VtxBuffer[i];
            const ImDrawVert& b = list_.VtxBuffer[i + 2];
            Quad quad;
            quad.min = a.pos;
            quad.max = b.pos;
            quad.atlas_x = static_cast<int>(std::lround(a.uv.x * size));
            quad.atlas_y = static_cast<int>(std::lround(a.uv.y * size));
            quad.width = static_cast<int>(std::lround((b.uv.x - a.uv.x) * size));
            quad.height = static_cast<int>(std::lround((b.uv.y - a.uv.y) * size));
            quad.colour = a.col;
            found.push_back(quad);
        }
        return found;
    }

    // True when the atlas pixels under `quad` are exactly `bitmap`.
    static bool shows(TextRenderer& text, const Quad& quad, const GlyphBitmap& bitmap)
    {
        if (quad.width != bitmap.width || quad.height != bitmap.height) {
            return false;
        }
        const GlyphAtlas& atlas = text.atlas();
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const std::uint32_t shown =
                    atlas.pixels()[static_cast<std::size_t>(quad.atlas_y + y) * atlas.size() + quad.atlas_x + x];
                if (shown != bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x]) {
                    return false;
                }
            }
        }
        return true;
    }

    static GlyphBitmap bitmap_of(TextRenderer& text, const ShapedGlyph& glyph, float size)
    {
        FontSet& fonts = text.fonts();
        return rasterise_glyph(fonts.drawing_face(glyph.face), glyph.glyph, size, fonts.colour(glyph.face))
            .value_or(GlyphBitmap{});
    }

    float pixel_size = 12;
    ImGuiContext* context_;
    ImDrawList list_;
};

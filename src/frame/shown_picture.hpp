#pragma once

#include <imgui.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A rectangle of the window's pixels, rows top down; x1 and y1 past the end.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool operator==(const PixelRect&) const = default;
};

// What the window shows, as the toolkit's draw data of the frame last put
// on screen, and so which of its pixels a new frame changes.
//
// The toolkit redraws its whole window every frame and says nothing of what
// changed, but most frames change little or nothing: the frames that settle
// after input draw exactly what is shown, and a typed character changes one
// line of one field. Drawing and sending the whole window on the software
// renderer costs a millisecond or more per frame, most of a key's way to
// the screen. So each frame's triangles are compared with those shown, as
// a multiset: a triangle that is in only one of the two pictures (moved,
// recoloured, new or gone) marks its bounds, clipped as drawn, as changed.
// Triangles are told apart by their draw list, clip rectangle, texture and
// three vertices, not by their place in the buffers, so the text after an
// inserted character that moves along is changed and the rest of the window
// is not.
class ShownPicture {
  public:
    // The pixels in which `data` over `background` differs from what is
    // shown, or nothing; the whole window when the picture cannot be
    // compared part by part. `data` is then taken as what is shown.
    std::optional<PixelRect> changes(const ImDrawData& data, const ImVec4& background);

    // What is shown is no longer known: the window system lost the pixels
    // (exposed, resized) or a texture the draw data refers to changed.
    void forget() { known_ = false; }

  private:
    struct Triangle {
        std::uint64_t identity;
        ImVec4 bounds; // in the display's coordinates, clipped
    };
    // The background, the display's origin, size and scale.
    using Setting = std::array<float, 10>;

    bool known_ = false;
    Setting setting_{};
    std::vector<Triangle> triangles_; // sorted by identity
    std::vector<Triangle> next_;
};

// `picture` with every draw command clipped to `part`, so that drawing it
// touches no pixel outside `part`, given the backend's whole-pixel scissors
// and a framebuffer that is the display, pixel for pixel.
void clip_to(ImDrawData& picture, const PixelRect& part);

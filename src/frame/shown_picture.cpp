/*
 * Hashes a frame's clipped triangles into a sorted list and merges it with the list kept from the
 * call before, to find one rectangle around everything that differs. Each call replaces the kept
 * list, whatever it returns, so a caller that does not put the result on screen has to call
 * forget(). Clipping the picture to that rectangle comes after the comparison: clip rectangles are
 * part of a triangle's identity, and narrowed ones would match nothing in a picture compared with
 * its full ones.
 */
#include "frame/shown_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 64 bits mixed per word: two different triangles taken for the same one
// would leave a change unshown, so the identity must not collide in practice.
class Identity {
  public:
    // Reads the item as 32-bit words, the last filled up with zeros: an ImVec4 gives four, an int
    // one. The type must be trivially copyable and free of padding, whose bytes may differ between
    // equal values.
    template <typename T> void add(const T& item)
    {
        std::uint32_t words[(sizeof(T) + 3) / 4] = {};
        std::memcpy(words, &item, sizeof(T));
        for (const std::uint32_t word : words) {
            // A multiplication carries bits only upwards; the shift after it brings high bits back
            // down, so that the whole word affects the next step. The order of the items counts
            // too.
            value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
            value_ ^= value_ >> 29;
        }
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

ImVec4 intersection(const ImVec4& a, const ImVec4& b)
{
    // Left, top, right and bottom are x, y, z and w. Rectangles that do not meet give a right edge
    // before the left one, or a bottom above the top, which empty() recognises.
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool empty(const ImVec4& r)
{
    // Written as a negation so that an edge that is not a number counts as empty as well.
    return !(r.z > r.x && r.w > r.y);
}

ImVec4 bounds_of(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c)
{
    return {std::min({a.pos.x, b.pos.x, c.pos.x}), std::min({a.pos.y, b.pos.y, c.pos.y}),
            std::max({a.pos.x, b.pos.x, c.pos.x}), std::max({a.pos.y, b.pos.y, c.pos.y})};
}

bool whole_pixel(float value)
{
    return value == std::floor(value);
}

} // namespace

std::optional<PixelRect> ShownPicture::changes(const ImDrawData& data, const ImVec4& background)
{
    const Setting setting{background.x,           background.y,       background.z,
                          background.w,           data.DisplayPos.x,  data.DisplayPos.y,
                          data.DisplaySize.x,     data.DisplaySize.y, data.FramebufferScale.x,
                          data.FramebufferScale.y};
    const PixelRect whole{0, 0, static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x),
                          static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y)};
    // Part by part only where a triangle's bounds are pixels as they are:
    // otherwise rounding could leave a changed pixel out.
    bool comparable = known_ && setting == setting_ && data.FramebufferScale.x == 1 && data.FramebufferScale.y == 1 &&
                      whole_pixel(data.DisplayPos.x) && whole_pixel(data.DisplayPos.y);

    // Keeps its capacity, and the swap below hands back the other list's, so steady frames need no
    // allocation.
    next_.clear();
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawn = *data.CmdLists[list];
        for (const ImDrawCmd& command : drawn.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                comparable = false; // draws what the data does not say
                continue;
            }
            const ImDrawIdx* index = drawn.IdxBuffer.Data + command.IdxOffset;
            const ImDrawVert* vertices = drawn.VtxBuffer.Data + command.VtxOffset;
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                const ImDrawVert& a = vertices[index[i]];
                const ImDrawVert& b = vertices[index[i + 1]];
                const ImDrawVert& c = vertices[index[i + 2]];
                const ImVec4 bounds = intersection(bounds_of(a, b, c), command.ClipRect);
                if (empty(bounds)) {
                    continue; // draws nothing
                }
                // The draw list's place counts: lists drawn in another order
                // overlap differently.
                Identity identity;
                // A list put in ahead of others shifts their numbers, so their triangles no longer
                // match those shown, even where they did not move.
                identity.add(list);
                identity.add(command.ClipRect);
                identity.add(command.TextureId);
                for (const ImDrawVert* vertex : {&a, &b, &c}) {
                    identity.add(vertex->pos);
                    identity.add(vertex->uv);
                    identity.add(vertex->col);
                }
                next_.push_back({identity.value(), bounds});
            }
        }
    }
    // The merge below needs both lists in this order. Equal identities may stand in any order
    // among themselves, since they stand for equal triangles.
    std::sort(next_.begin(), next_.end(), [](const Triangle& a, const Triangle& b) { return a.identity < b.identity; });

    std::optional<ImVec4> changed;
    const auto mark = [&](const ImVec4& bounds) {
        // Grows one rectangle around all changes: (10, 10, 20, 20) and (100, 50, 110, 60) give
        // (10, 10, 110, 60), the unchanged pixels between them included.
        changed = changed ? ImVec4(std::min(changed->x, bounds.x), std::min(changed->y, bounds.y),
                                   std::max(changed->z, bounds.z), std::max(changed->w, bounds.w))
                          : bounds;
    };
    if (comparable) {
        auto shown = triangles_.begin();
        auto next = next_.begin();
        // Each step takes the smaller identity, or one from both lists if they are equal, so
        // duplicates are matched one for one. With 3, 5, 5, 9 shown and 3, 5, 8 next, 3 and one 5
        // match, the other 5 is gone, 8 is new and 9 is gone.
        while (shown != triangles_.end() || next != next_.end()) {
            if (next == next_.end() || (shown != triangles_.end() && shown->identity < next->identity)) {
                mark((shown++)->bounds); // gone
            } else if (shown == triangles_.end() || next->identity < shown->identity) {
                mark((next++)->bounds); // new
            } else {
                ++shown;
                ++next;
            }
        }
    }

    known_ = true;
    setting_ = setting;
    triangles_.swap(next_);
    if (!comparable) {
        return whole;
    }
    if (!changed) {
        return std::nullopt;
    }
    // Every pixel a triangle may cover, in the framebuffer.
    const PixelRect part{
        std::max(whole.x0, static_cast<int>(std::floor(changed->x - data.DisplayPos.x))),
        std::max(whole.y0, static_cast<int>(std::floor(changed->y - data.DisplayPos.y))),
        std::min(whole.x1, static_cast<int>(std::ceil(changed->z - data.DisplayPos.x))),
        std::min(whole.y1, static_cast<int>(std::ceil(changed->w - data.DisplayPos.y))),
    };
    // Limiting the part to the window can turn its ends around: in a window 800 wide, a change
    // from x 810 to 820 gives x0 810 and x1 800, a width of -10.
    if (part.width() <= 0 || part.height() <= 0) {
        return std::nullopt; // changed only outside the window
    }
    return part;
}

void clip_to(ImDrawData& picture, const PixelRect& part)
{
    // Clip rectangles are in the display's coordinates and the part counts from the window's
    // corner, so the origin that changes() took off is added again.
    const ImVec4 limit{
        static_cast<float>(part.x0) + picture.DisplayPos.x, static_cast<float>(part.y0) + picture.DisplayPos.y,
        static_cast<float>(part.x1) + picture.DisplayPos.x, static_cast<float>(part.y1) + picture.DisplayPos.y};
    for (int list = 0; list < picture.CmdListsCount; ++list) {
        for (ImDrawCmd& command : picture.CmdLists[list]->CmdBuffer) {
            command.ClipRect = intersection(command.ClipRect, limit);
            if (empty(command.ClipRect)) {
                // Where a command lies outside the part, the intersection may have its ends the
                // wrong way round; an area of zero at the corner replaces it.
                command.ClipRect = ImVec4(limit.x, limit.y, limit.x, limit.y); // skipped by the backend
            }
        }
    }
}

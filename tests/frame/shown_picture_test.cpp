// Which pixels a frame draws: only those that show something other than what
// is on screen, however many frames the toolkit takes to settle.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <optional>
#include <ostream>

#include "frame/shown_picture.hpp"

// Lets googletest print a rectangle by its corners when a comparison fails. It is found through
// the type of its argument, so it stays outside the unnamed namespace.
void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}

namespace {

// The same background goes into every call, so a reported change comes from the draw data alone.
const ImVec4 light{0.94f, 0.94f, 0.94f, 1.0f};

// Draw data made by hand, for what the form never draws.
class Picture {
  public:
    // At 100 by 100 points and scale 1, points equal pixels and the whole window is
    // (0,0)-(100,100).
    Picture()
    {
        data_.Valid = true;
        data_.DisplaySize = ImVec2(100, 100);
        data_.FramebufferScale = ImVec2(1, 1);
    }
    // data_ points at the lists in owned_, and these at shared_, so a copy would point into the
    // original.
    Picture(const Picture&) = delete;

    // A triangle in list `list`, clipped to `clip`.
    Picture& triangle(int list, ImVec2 a, ImVec2 b, ImVec2 c, ImVec4 clip = {0, 0, 100, 100})
    {
        ImDrawList& drawn = list_(list);
        ImDrawCmd command;
        command.ClipRect = clip;
        // Indices count from the command's own first vertex. A second triangle in a list has
        // offsets of 3 and indices 0, 1, 2 again, so its indices don't tell where it stands in the
        // buffers.
        command.VtxOffset = static_cast<unsigned>(drawn.VtxBuffer.Size);
        command.IdxOffset = static_cast<unsigned>(drawn.IdxBuffer.Size);
        command.ElemCount = 3;
        for (const ImVec2& corner : {a, b, c}) {
            // The index goes in before its vertex, while the buffer's size is still that vertex's
            // position.
            drawn.IdxBuffer.push_back(static_cast<ImDrawIdx>(drawn.VtxBuffer.Size - command.VtxOffset));
            // Colour and texture position are the same for all, leaving corners, clip and order as
            // the only differences.
            drawn.VtxBuffer.push_back(ImDrawVert{corner, ImVec2(0, 0), 0xFFFFFFFF});
        }
        drawn.CmdBuffer.push_back(command);
        return *this;
    }
    Picture& callback(int list)
    {
        ImDrawCmd command;
        command.UserCallback = [](const ImDrawList*, const ImDrawCmd*) {};
        list_(list).CmdBuffer.push_back(command);
        return *this;
    }
    Picture& scale(float by)
    {
        data_.FramebufferScale = ImVec2(by, by);
        return *this;
    }
    ImDrawData& data() { return data_; }

  private:
    ImDrawList& list_(int list)
    {
        // Fills in the lists before it too: asking for list 1 first makes an empty list 0. owned_
        // has room for lists 0 to 3.
        while (data_.CmdListsCount <= list) {
            owned_[data_.CmdListsCount] = std::make_unique<ImDrawList>(&shared_);
            data_.CmdLists.push_back(owned_[data_.CmdListsCount].get());
            ++data_.CmdListsCount;
        }
        return *data_.CmdLists[list];
    }

    // Declared before owned_, so that it outlives the lists that keep its address.
    ImDrawListSharedData shared_; // lists made by hand need no toolkit running
    ImDrawData data_;
    std::unique_ptr<ImDrawList> owned_[4];
};

using ChangedPart = ::testing::Test;

TEST_F(ChangedPart, IsWhereTrianglesDifferAsDrawn)
{
    const auto from_ten = [](Picture& p) -> Picture& { return p.triangle(0, {10, 10}, {20, 10}, {10, 20}); };
    struct Case {
        const char* what;
        void (*next)(Picture&);
        std::optional<PixelRect> expected;
    };
    const Case cases[] = {
        {"the same",
         [](Picture& p) {
             p.triangle(0, {10, 10}, {20, 10}, {10, 20});
         },
         std::nullopt},
        {"moved: old and new place",
         [](Picture& p) {
             // The old triangle spans x 10 to 20 and the new one 30.5 to 40, so the part covers
             // both, from 10 to 40.
             p.triangle(0, {30.5f, 10}, {40, 10}, {30.5f, 20});
         },
         PixelRect{10, 10, 40, 20}},
        {"one added before it, the first kept",
         [](Picture& p) {
             // The kept triangle now starts at vertex 3 instead of 0, yet adds nothing to the
             // part. The lower edge at 70.2 rounds outwards to 71.
             p.triangle(0, {60, 60}, {70, 60}, {60, 70.2f}).triangle(0, {10, 10}, {20, 10}, {10, 20});
         },
         PixelRect{60, 60, 70, 71}},
        {"new one clipped to what shows",
         [](Picture& p) {
             // The triangle reaches to 90 both ways, but its clip ends at 60 and 55, and so does
             // the part.
             p.triangle(0, {10, 10}, {20, 10}, {10, 20}).triangle(0, {50, 50}, {90, 50}, {50, 90}, {50, 50, 60, 55});
         },
         PixelRect{50, 50, 60, 55}},
        {"new one clipped away entirely",
         [](Picture& p) {
             p.triangle(0, {10, 10}, {20, 10}, {10, 20}).triangle(0, {50, 50}, {90, 50}, {50, 90}, {0, 0, 5, 5});
         },
         std::nullopt},
        {"new one outside the window",
         [](Picture& p) {
             p.triangle(0, {10, 10}, {20, 10}, {10, 20}).triangle(0, {150, 10}, {160, 10}, {150, 20});
         },
         std::nullopt},
        {"the same triangle in a list drawn later",
         [](Picture& p) {
             // The triangle without area only fills list 0. It must not stretch the part to (0,0).
             p.triangle(0, {0, 0}, {0, 0}, {0, 0}).triangle(1, {10, 10}, {20, 10}, {10, 20});
         },
         PixelRect{10, 10, 20, 20}},
        {"gone", [](Picture&) {}, PixelRect{10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new one for each case, as it remembers the last picture given: the first call sets
        // what the second is compared with.
        ShownPicture shown;
        Picture before;
        ASSERT_EQ(shown.changes(from_ten(before).data(), light), PixelRect(0, 0, 100, 100)) << "the first is whole";
        Picture after;
        c.next(after);
        EXPECT_EQ(shown.changes(after.data(), light), c.expected);
    }
}

TEST_F(ChangedPart, IsTheWholeWindowWhereTheDataCannotBeComparedPartByPart)
{
    ShownPicture shown;
    Picture plain;
    plain.triangle(0, {10, 10}, {20, 10}, {10, 20});
    // Uses up the first call, which is whole anyway, so that the whole windows below have another
    // cause.
    shown.changes(plain.data(), light);

    Picture with_callback;
    with_callback.triangle(0, {10, 10}, {20, 10}, {10, 20}).callback(0);
    EXPECT_EQ(shown.changes(with_callback.data(), light), PixelRect(0, 0, 100, 100)) << "a callback draws unseen";
    // The same data again must not count as unchanged, since what a callback draws can't be
    // compared.
    EXPECT_EQ(shown.changes(with_callback.data(), light), PixelRect(0, 0, 100, 100)) << "every time";

    Picture scaled;
    scaled.triangle(0, {10, 10}, {20, 10}, {10, 20}).scale(1.5f);
    // The part is in pixels: 100 points at a scale of 1.5 make 150.
    EXPECT_EQ(shown.changes(scaled.data(), light), PixelRect(0, 0, 150, 150)) << "pixels are not points";
    EXPECT_EQ(shown.changes(scaled.data(), light), PixelRect(0, 0, 150, 150)) << "every time";
}

TEST_F(ChangedPart, ClippingToItLeavesEveryCommandInsideIt)
{
    Picture picture;
    // One command clipped to the whole window, one partly inside the rectangle used below, and one
    // wholly outside it in another list.
    picture.triangle(0, {0, 0}, {100, 0}, {0, 100})
        .triangle(0, {0, 0}, {100, 0}, {0, 100}, {12.5f, 3, 30, 40.5f})
        .triangle(1, {0, 0}, {100, 0}, {0, 100}, {70, 70, 90, 90});
    clip_to(picture.data(), PixelRect{10, 20, 50, 60});

    const auto clip = [&](int list, int command) { return picture.data().CmdLists[list]->CmdBuffer[command].ClipRect; };
    const auto is = [](const ImVec4& r, const ImVec4& expected) {
        return r.x == expected.x && r.y == expected.y && r.z == expected.z && r.w == expected.w;
    };
    EXPECT_TRUE(is(clip(0, 0), {10, 20, 50, 60}));
    // Each edge is the tighter of the two: left 12.5 over 10, top 20 over 3, right 30 over 50,
    // bottom 40.5 over 60. Fractions stay as they are.
    EXPECT_TRUE(is(clip(0, 1), {12.5f, 20, 30, 40.5f}));
    const ImVec4 outside = clip(1, 0);
    // A clip from 70 to 90 doesn't meet one ending at 50 and 60. Any rectangle without width or
    // height will do, so no exact corners are asked for.
    EXPECT_FALSE(outside.z > outside.x && outside.w > outside.y) << "left with nothing to draw";
}

} // namespace

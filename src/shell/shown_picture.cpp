/*
 * Flattens a frame's draw data into bytes and compares them with those of the picture last taken
 * as shown. Both appenders copy raw memory, and changes() calls them in a fixed order, so equal
 * draw data gives equal bytes.
 */
#include "shell/shown_picture.hpp"

namespace {

template <typename T> void append(std::vector<std::byte>& bytes, const T* items, std::size_t count)
{
    const auto* begin = reinterpret_cast<const std::byte*>(items);
    bytes.insert(bytes.end(), begin, begin + sizeof(T) * count);
}

template <typename T> void append(std::vector<std::byte>& bytes, const T& item)
{
    append(bytes, &item, 1);
}

} // namespace

bool ShownPicture::changes(const ImDrawData& data, const ImVec4& background)
{
    next_.clear();
    append(next_, background);
    append(next_, data.DisplayPos);
    append(next_, data.DisplaySize);
    append(next_, data.FramebufferScale);
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawn = *data.CmdLists[list];
        // Each size goes in ahead of its items, so a vertex or index moved from one list to the
        // next cannot leave the same bytes.
        append(next_, drawn.CmdBuffer.Size);
        for (const ImDrawCmd& command : drawn.CmdBuffer) {
            // Field by field: the struct has padding, whose bytes mean nothing.
            append(next_, command.ClipRect);
            append(next_, command.TextureId);
            append(next_, command.VtxOffset);
            append(next_, command.IdxOffset);
            append(next_, command.ElemCount);
            append(next_, command.UserCallback);
            append(next_, command.UserCallbackData);
        }
        append(next_, drawn.VtxBuffer.Size);
        append(next_, drawn.VtxBuffer.Data, static_cast<std::size_t>(drawn.VtxBuffer.Size));
        append(next_, drawn.IdxBuffer.Size);
        append(next_, drawn.IdxBuffer.Data, static_cast<std::size_t>(drawn.IdxBuffer.Size));
    }
    // After forget(), bytes_ is empty while next_ holds at least the background, so the next frame
    // counts as changed.
    if (next_ == bytes_) {
        return false;
    }
    // Swapping keeps both buffers' capacity for later frames.
    bytes_.swap(next_);
    return true;
}

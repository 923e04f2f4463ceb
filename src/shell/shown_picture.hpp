#pragma once

#include <imgui.h>

#include <cstddef>
#include <vector>

// What the window shows, as the toolkit's draw data of the frame last put
// on screen. The shell needs frames after input to let the toolkit settle,
// but most of them draw exactly what is shown already: a typed character
// shows in the frame that takes it, and the frames after it only confirm
// it. Drawing those on the software renderer costs a whole window's worth
// of pixels each, and under a swap interval a wait for the screen. A frame
// whose draw data is the same as the one shown is not drawn at all.
class ShownPicture {
  public:
    // True when `data` over `background` draws something other than what is
    // shown; it is then taken as what is shown.
    bool changes(const ImDrawData& data, const ImVec4& background);

    // What is shown is no longer known: the window system lost the pixels
    // (exposed, resized) or a texture the draw data refers to changed.
    void forget() { bytes_.clear(); }

  private:
    std::vector<std::byte> bytes_;
    std::vector<std::byte> next_;
};

#pragma once

#include <string_view>

struct ImFontAtlas;
struct ImGuiIO;

// The interface fonts: the desktop's default sans-serif face (or the
// toolkit's built-in font when none is found) with the check mark merged in.
// Free of any window system, so headless tests see the same glyphs as the
// window.
class Fonts {
public:
    // Rebuilds `atlas` for `scale` with every character noted so far.
    void build(ImFontAtlas& atlas, float scale);

    // Notes characters that may be drawn (typed or pasted text). Returns
    // true when the atlas lacks some of them and must be rebuilt before the
    // next frame.
    bool note_text(std::string_view utf8);

    // Notes the characters waiting in io's input queue; true as note_text.
    bool note_input(const ImGuiIO& io);

    // True while noted characters are missing from the last build.
    bool needs_rebuild() const { return needs_rebuild_; }

private:
    bool needs_rebuild_ = false;
};

// One-shot form for callers that never see new characters.
void load_fonts(ImFontAtlas& atlas, float scale);

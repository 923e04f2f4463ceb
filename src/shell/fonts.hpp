#pragma once

struct ImFontAtlas;

// Fills the atlas with the interface font at `scale` (the desktop's default
// sans-serif face, or the toolkit's built-in font when none is found) with
// the check mark merged in. Free of any window system, so headless tests see
// the same glyphs as the window.
void load_fonts(ImFontAtlas& atlas, float scale);

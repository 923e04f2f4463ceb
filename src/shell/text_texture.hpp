#pragma once

class GlyphAtlas;

// The text atlas as an OpenGL texture: made at its full size once, then
// sent only the rectangle that changed, before each frame is rendered.
// Needs the window's OpenGL context current.
class TextTexture {
  public:
    explicit TextTexture(GlyphAtlas& atlas);
    ~TextTexture();
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    // Sends what changed in the atlas since the last call. True when glyphs
    // were evicted for others: pixels that earlier frames drew from may now
    // hold another glyph, so what the window shows can no longer be redrawn
    // in part. A glyph new in free space changes no pixel drawn before.
    bool upload();

  private:
    GlyphAtlas& atlas_;
    unsigned texture_ = 0;
    unsigned long long generation_ = 0;
};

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

    // Sends what changed in the atlas since the last call; true when anything did.
    bool upload();

  private:
    GlyphAtlas& atlas_;
    unsigned texture_ = 0;
};

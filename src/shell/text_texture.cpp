/*
 * Mirrors the glyph atlas in a texture: the constructor sends it whole and publishes the texture's
 * name in the atlas, and upload() then sends changed rectangles. The atlas is held by reference
 * and must outlive this object, whose destructor still writes to it.
 */
#include "shell/text_texture.hpp"

#include <GL/gl.h>

#include <cstdint>

#include "text/glyph_atlas.hpp"

TextTexture::TextTexture(GlyphAtlas& atlas) : atlas_(atlas)
{
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Quads meet the atlas pixel for pixel; linear only smooths a window
    // placed between pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.size(), atlas.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.pixels());
    atlas.take_changes(); // all of it, just sent
    generation_ = atlas.generation();
    atlas.texture_id = reinterpret_cast<void*>(static_cast<std::intptr_t>(texture_));
}

TextTexture::~TextTexture()
{
    atlas_.texture_id = nullptr;
    glDeleteTextures(1, &texture_);
}

bool TextTexture::upload()
{
    const auto changed = atlas_.take_changes();
    if (!changed) {
        return false;
    }
    // Compared before the stored generation is overwritten, or an eviction would go unreported.
    const bool moved = atlas_.generation() != generation_;
    generation_ = atlas_.generation();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows of the rectangle lie a whole atlas width apart in memory. With an atlas 1024 wide, a
    // change from (10, 5) to (30, 15) sends 20 by 10 pixels, starting 5 * 1024 + 10 pixels in.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, atlas_.size());
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed->x0, changed->y0, changed->x1 - changed->x0, changed->y1 - changed->y0,
                    GL_RGBA, GL_UNSIGNED_BYTE,
                    atlas_.pixels() + static_cast<std::size_t>(changed->y0) * atlas_.size() + changed->x0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return moved;
}

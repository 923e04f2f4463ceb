#pragma once

#include <imgui.h>

class TextRenderer;

// The layout being drawn into, and how large a toolkit point is on screen.
struct Ui {
    float scale = 1.0f;
    TextRenderer* text = nullptr; // for titles; see Frame

    ImVec2 size(float width, float height) const { return {width * scale, height * scale}; }
};

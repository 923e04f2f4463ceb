#pragma once

#include <imgui.h>

class TextRenderer;

// The layout being drawn into: controls sized as the desktop's are (from
// its font; see the style), and the renderer for titles.
struct Ui {
    float button_padding = 0;     // either side of a button's label
    TextRenderer* text = nullptr; // for titles; see Frame

    // A square as tall as a field or a button: the check mark's.
    static ImVec2 square()
    {
        const float side = ImGui::GetFrameHeight();
        return {side, side};
    }

    // A button with a label, padded as the desktop pads one.
    bool button(const char* label) const
    {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(button_padding, ImGui::GetStyle().FramePadding.y));
        const bool clicked = ImGui::Button(label);
        ImGui::PopStyleVar();
        return clicked;
    }
};

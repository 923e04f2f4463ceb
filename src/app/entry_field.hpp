#pragma once

#include <string>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

// A text field where Enter submits the form. True in the frame Enter is
// pressed. The toolkit lets go of a field on Enter; this one takes the
// keyboard straight back, so a person can edit and press Enter again.
inline bool entry_field(const char* id, const char* hint, std::string& text)
{
    // The toolkit's Escape puts back the text the field had when it was
    // entered, throwing away what was typed; here Escape only leaves it.
    if (ImGui::GetActiveID() == ImGui::GetID(id) && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
        ImGui::ClearActiveID();
    }
    const bool entered = ImGui::InputTextWithHint(id, hint, &text, ImGuiInputTextFlags_EnterReturnsTrue);
    if (entered) {
        ImGui::SetKeyboardFocusHere(-1);
    }
    return entered;
}

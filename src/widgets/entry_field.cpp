#include "widgets/entry_field.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

bool entry_field(const char* id, const char* hint, std::string& text, const FieldAccess& access)
{
    access.frame.before_entry(access.key, id, text);
    // The toolkit's Escape puts back the text the field had when it was
    // entered, throwing away what was typed; here Escape only leaves it.
    if (ImGui::GetActiveID() == ImGui::GetID(id) && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
        ImGui::ClearActiveID();
    }
    ImGui::PushTabStop(true);
    const bool entered = ImGui::InputTextWithHint(id, hint, &text, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::PopTabStop();
    if (entered) {
        ImGui::SetKeyboardFocusHere(-1);
    }
    access.frame.entry(access.key, access.name, hint, text);
    return entered;
}

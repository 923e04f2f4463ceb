#include "app/set_date.hpp"

#include <algorithm>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "app/access_keys.hpp"
#include "app/entry_field.hpp"
#include "app/ui.hpp"

namespace {

// A text field of a fixed size: width as given, height from the padding
// around the font. True when Enter was pressed in it.
bool sized_field(const char* id, const char* hint, std::string& text, ImVec2 size, const FieldAccess& access)
{
    const float padding_y = std::max(0.0f, (size.y - ImGui::GetFontSize()) / 2);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padding_y));
    ImGui::SetNextItemWidth(size.x);
    const bool entered = entry_field(id, hint, text, access);
    ImGui::PopStyleVar();
    return entered;
}

void separator()
{
    ImGui::SameLine();
    ImGui::TextUnformatted("/");
    ImGui::SameLine();
}

} // namespace

bool SetDate::set(const Ui& ui, AccessFrame& access)
{
    bool entered = sized_field("##dd", "dd", dd, ui.size(20, 20), {access, access_keys::day, "Day"});
    separator();
    entered |= sized_field("##mm", "mm", mm, ui.size(20, 20), {access, access_keys::month, "Month"});
    separator();
    entered |= sized_field("##yyyy", "yyyy", yyyy, ui.size(40, 20), {access, access_keys::year, "Year"});
    return entered;
}

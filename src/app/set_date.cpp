#include "app/set_date.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/access_keys.hpp"

namespace {

// The width a date field needs to show `widest` whole (its hint, or its
// largest number in the font's widest digits) with its padding and the caret.
float width_to_show(const char* hint, int digits)
{
    // The widest digit, measured again only when the font changes.
    static const ImFont* measured_font = nullptr;
    static float measured_size = 0;
    static float digit = 0;
    if (ImGui::GetFont() != measured_font || ImGui::GetFontSize() != measured_size) {
        measured_font = ImGui::GetFont();
        measured_size = ImGui::GetFontSize();
        digit = 0;
        for (char c = '0'; c <= '9'; ++c) {
            const char text[2] = {c, 0};
            digit = std::max(digit, ImGui::CalcTextSize(text).x);
        }
    }
    const float widest = std::max(ImGui::CalcTextSize(hint).x, digit * static_cast<float>(digits));
    return std::ceil(widest + 2 * ImGui::GetStyle().FramePadding.x + 1);
}

// A field wide enough for its hint and its largest number. True when Enter
// was pressed in it.
bool sized_field(TextField& field, const char* id, const char* hint, int digits, std::string& text,
                 const FieldAccess& access, Frame& frame)
{
    ImGui::SetNextItemWidth(width_to_show(hint, digits));
    return field.show(id, hint, text, access, frame);
}

void separator()
{
    ImGui::SameLine();
    ImGui::TextUnformatted("/");
    ImGui::SameLine();
}

} // namespace

bool SetDate::set(AccessFrame& access, Frame& frame)
{
    // Day and month go up to 255, the year to 65535.
    bool entered = sized_field(dd_field_, "##dd", "dd", 3, dd, {access, access_keys::day, "Day"}, frame);
    separator();
    entered |= sized_field(mm_field_, "##mm", "mm", 3, mm, {access, access_keys::month, "Month"}, frame);
    separator();
    entered |= sized_field(yyyy_field_, "##yyyy", "yyyy", 5, yyyy, {access, access_keys::year, "Year"}, frame);
    return entered;
}

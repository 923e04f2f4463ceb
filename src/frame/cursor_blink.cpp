#include "frame/cursor_blink.hpp"

#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

std::optional<double> next_cursor_blink()
{
    if (!ImGui::GetIO().ConfigInputTextCursorBlink || ImGui::GetActiveID() == 0) {
        return std::nullopt;
    }
    const ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetActiveID());
    if (!state) {
        return std::nullopt;
    }
    // The toolkit's rule (1.86): the cursor shows while its clock is below
    // zero (just typed) and for the first 0.8 s of every 1.2 s after that.
    constexpr double shown = 0.8;
    constexpr double period = 1.2;
    constexpr double past_the_edge = 0.002; // wake just after the change, not before it
    const double clock = state->CursorAnim;
    if (clock < shown) {
        return shown - clock + past_the_edge;
    }
    const double phase = std::fmod(clock, period);
    return (phase < shown ? shown - phase : period - phase) + past_the_edge;
}

// The date row as the program lays it out.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <utility>

#include "app/chorely.hpp"
#include "support/fresh_state.hpp"
#include "support/headless_ui.hpp"

namespace {

// Each date field shows its hint whole, with room to spare, at either
// scale: a point half the padding past the hint is still in the field.
class DateHints : public FreshState, public ::testing::WithParamInterface<float> {};

TEST_P(DateHints, ShowWhole)
{
    Chorely app;
    HeadlessUi ui(app, {800, 600}, GetParam());
    ui.frame();
    ui.frame();
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGuiWindow* window = ImGui::FindWindowByName("Chorely");
    ASSERT_NE(window, nullptr);
    // The toolkit takes the mouse as moved, and so hovering, from its
    // second place on.
    ImGui::GetIO().MousePos = {1, 1};
    ui.frame();
    for (const auto& [hint, id] : {std::pair{"dd", "##dd"}, {"mm", "##mm"}, {"yyyy", "##yyyy"}}) {
        const auto shown = ui.find(hint);
        ASSERT_TRUE(shown) << hint;
        ImGui::GetIO().MousePos = {shown->max.x + style.FramePadding.x / 2, shown->center().y};
        ui.frame(); // the mouse moved: the toolkit sees it over a window in the next frame
        ui.frame();
        EXPECT_EQ(ui.context()->HoveredId, window->GetID(id)) << hint << " reaches the field's edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DateHints, ::testing::Values(1.0f, 2.0f));

} // namespace

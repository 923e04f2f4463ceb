#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "app/chorely.hpp"
#include "support/fresh_state.hpp"
#include "support/headless_ui.hpp"
#include "support/screen_texts.hpp"

// The real application in a headless toolkit, driven as a person drives it.
class FormTest : public FreshState {
  protected:
    // `fonts` lets a test choose which installed fonts the window finds.
    explicit FormTest(Fonts fonts = Fonts()) : ui(app, {800, 600}, 1.0f, std::move(fonts)) {}

    Chorely app;
    HeadlessUi ui;

    void SetUp() override
    {
        FreshState::SetUp();
        ui.frame();
    }

    // The topmost place showing `text`: a field comes before the list rows.
    ScreenText top(std::string_view text)
    {
        auto all = ui.find_all(text);
        if (all.empty()) {
            throw std::runtime_error("not on screen: " + std::string(text));
        }
        return *std::min_element(all.begin(), all.end(),
                                 [](const ScreenText& a, const ScreenText& b) { return a.min.y < b.min.y; });
    }

    // Clicks into the field now showing `shown` (its hint or its text),
    // selects all and types `text` over it.
    void fill(std::string_view shown, std::string_view text)
    {
        ui.click_at(top(shown).center());
        ui.press_ctrl(ImGuiKey_A);
        ui.type(text);
    }

    // Types a whole task into the empty form and presses Add; returns the
    // frame of the click.
    std::vector<ScreenText> add_first(std::string_view title, std::string_view dd, std::string_view mm,
                                      std::string_view yyyy)
    {
        fill("Add a title", title);
        fill("dd", dd);
        fill("mm", mm);
        fill("yyyy", yyyy);
        return ui.click("Add");
    }
};

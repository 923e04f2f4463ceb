#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/headless_ui.hpp"

// A form (any application of the window's frames) in a headless toolkit,
// driven as a person drives it.
template <class Form> class DrivenForm : public ::testing::Test {
  protected:
    // `fonts` lets a test choose which installed fonts the window finds.
    explicit DrivenForm(Fonts fonts = Fonts()) : ui(app, {800, 600}, 1.0f, std::move(fonts)) {}

    Form app;
    HeadlessUi ui;

    void SetUp() override { ui.frame(); }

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
};

#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "app/chorely.hpp"
#include "support/driven_form.hpp"
#include "support/fresh_state.hpp"
#include "support/screen_texts.hpp"

// The real application in a headless toolkit, driven as a person drives it,
// on a store as the program starts with.
class FormTest : public DrivenForm<Chorely> {
  protected:
    explicit FormTest(Fonts fonts = Fonts()) : DrivenForm(std::move(fonts)) {}

    void SetUp() override
    {
        start_fresh();
        DrivenForm::SetUp();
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

#pragma once

#include <imgui.h>

#include <string>

#include "app/chorely.hpp"
#include "headless_frame.hpp"

// The form with its title field being edited (the caret at the title's
// end), key events and typed characters fed as the shell feeds them.
class FieldForm {
  public:
    explicit FieldForm(const std::string& title, bool toolkit_field = false);

    void draw() { frame_.draw(app_); }

    // A character typed: one frame.
    void type(ImWchar c);
    // A key's frame, with Ctrl held or not, and the frame of its release.
    void key_down(ImGuiKey key, bool ctrl = false);
    void key_up(ImGuiKey key);
    void press(ImGuiKey key, bool ctrl = false)
    {
        key_down(key, ctrl);
        key_up(key);
    }

    std::string& clipboard() { return frame_.clipboards.clipboard; }

    Chorely app_;

  private:
    HeadlessFrame frame_;
};

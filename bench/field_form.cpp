#include "field_form.hpp"

namespace {

int key_index(ImGuiKey key)
{
    return 256 + key; // io.KeyMap as set below: apart from any character
}

} // namespace

FieldForm::FieldForm(const std::string& title, bool toolkit_field) : frame_(!toolkit_field)
{
    app_.title = title;
    draw();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    for (int key = 0; key < ImGuiKey_COUNT; ++key) {
        io.KeyMap[key] = key_index(key);
    }
    draw(); // the title takes the keyboard
    press(ImGuiKey_End);
}

void FieldForm::type(ImWchar c)
{
    ImGui::GetIO().AddInputCharacter(c);
    draw();
}

void FieldForm::key_down(ImGuiKey key, bool ctrl)
{
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.KeysDown[key_index(key)] = true;
    draw();
}

void FieldForm::key_up(ImGuiKey key)
{
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[key_index(key)] = false;
    io.KeyCtrl = false;
    draw();
}

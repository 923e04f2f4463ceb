/*
 * Each event is queued on the frame's input and drawn at once, so a call to type, key_down or
 * key_up costs one frame and press two.
 */
#include "field_form.hpp"

#include <imgui_internal.h>

#include "support/toolkit_keys.hpp"

FieldForm::FieldForm(const std::string& title, bool toolkit_field) : frame_(!toolkit_field)
{
    app_.title = title;
    draw();
    draw(); // the title takes the keyboard
    press(ImGuiKey_End);
}

void FieldForm::type(ImWchar c)
{
    // Four bytes for the longest UTF-8 sequence, one for the closing zero.
    char utf8[5] = {};
    ImTextCharToUtf8(utf8, c);
    frame_.input().text(utf8);
    draw();
}

void FieldForm::key_down(ImGuiKey key, bool ctrl)
{
    frame_.input().key(
        {.press = true, .keysym = toolkit_keys::keysym_of(key), .modifiers = ctrl ? modifier::control : 0});
    draw();
}

void FieldForm::key_up(ImGuiKey key)
{
    frame_.input().key({.press = false, .keysym = toolkit_keys::keysym_of(key)});
    draw();
}

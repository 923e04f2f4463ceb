#include "widgets/field_menu.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "keys/keysyms.hpp"
#include "widgets/access_frame.hpp"
#include "widgets/access_keys.hpp"

namespace {

struct Item {
    FieldAction action;
    const char* name; // as shown, and as a screen reader says it
    int mnemonic;     // its underlined letter, which chooses it from the keyboard
    const char* keys; // the shortcut that does the same in the field
    bool after_separator;
};

// As GTK's fields have them, with GTK's letters.
constexpr std::array<Item, 7> items{{
    {FieldAction::undo, "Undo", 0, "Ctrl+Z", false},
    {FieldAction::redo, "Redo", 0, "Ctrl+Shift+Z", false},
    {FieldAction::cut, "Cut", 2, "Ctrl+X", true},
    {FieldAction::copy, "Copy", 0, "Ctrl+C", false},
    {FieldAction::paste, "Paste", 0, "Ctrl+V", false},
    {FieldAction::delete_selection, "Delete", 0, "", false},
    {FieldAction::select_all, "Select All", 7, "Ctrl+A", true},
}};

unsigned mnemonic_key(const Item& item)
{
    return keysym::lower(static_cast<unsigned char>(item.name[item.mnemonic]));
}

// An item's name with its letter underlined, and its shortcut at the right
// edge, in the colours of the style (greyed while the item does nothing);
// the shortcut dimmer, save on the item picked, where dim would not read.
void draw_item(const Item& item, ImVec2 at, float width, bool highlighted)
{
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text);
    list.AddText(at, text, item.name);
    const char* letter = item.name + item.mnemonic;
    const float left = std::round(at.x + ImGui::CalcTextSize(item.name, letter).x);
    const float right = std::round(at.x + ImGui::CalcTextSize(item.name, letter + 1).x);
    const ImFont& font = *ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    const float thickness = std::max(1.0f, std::floor(size / 13));
    const float baseline = std::round(at.y + font.Ascent * size / font.FontSize);
    list.AddRectFilled(ImVec2(left, baseline + thickness), ImVec2(right, baseline + 2 * thickness), text);
    const float keys_width = ImGui::CalcTextSize(item.keys).x;
    list.AddText(ImVec2(at.x + width - keys_width, at.y),
                 highlighted ? text : ImGui::GetColorU32(ImGuiCol_TextDisabled), item.keys);
}

} // namespace

bool MenuChoices::can(FieldAction action) const
{
    switch (action) {
    case FieldAction::undo:
        return undo;
    case FieldAction::redo:
        return redo;
    case FieldAction::cut:
        return cut;
    case FieldAction::copy:
        return copy;
    case FieldAction::paste:
        return paste;
    case FieldAction::delete_selection:
        return delete_selection;
    case FieldAction::select_all:
        return select_all;
    }
    return false;
}

void FieldMenu::open(ImVec2 at, bool from_keyboard)
{
    opening_ = at;
    from_keyboard_ = from_keyboard;
}

FieldMenu::Outcome FieldMenu::show(const char* id, const MenuChoices& can, const std::vector<Typed>& typed,
                                   bool window_focused, AccessFrame& access, a11y::Key field)
{
    ImGuiContext& g = *GImGui;
    Outcome outcome;
    ImGui::PushID(id);
    if (opening_) {
        // The toolkit keeps a popup inside the window, flipping it to the
        // side of the point where it fits, once it knows its size.
        ImGui::OpenPopup("menu");
        g.OpenPopupStack.back().OpenPopupPos = *std::exchange(opening_, std::nullopt);
        open_ = true;
        forget_first_pick_ = true;
        focused_at_open_ = window_focused;
        display_ = g.IO.DisplaySize;
        if (from_keyboard_) {
            g.NavDisableHighlight = false;
            g.NavDisableMouseHover = true;
        }
    }
    if (!ImGui::BeginPopup("menu")) {
        ImGui::PopID();
        outcome.closed = std::exchange(open_, false);
        return outcome;
    }
    // From the mouse, nothing is picked until the pointer or an arrow picks
    // it: the first Down then picks the first item, as on any desktop. The
    // toolkit picks one as the menu appears; it is forgotten here.
    if (!from_keyboard_ && g.NavId != 0 && g.NavDisableHighlight && std::exchange(forget_first_pick_, false)) {
        ImGui::SetNavID(0, ImGuiNavLayer_Main, 0, ImRect());
    }

    access.begin_menu(access_keys::menu(field));
    float names_width = 0;
    float keys_width = 0;
    for (const Item& item : items) {
        names_width = std::max(names_width, ImGui::CalcTextSize(item.name).x);
        keys_width = std::max(keys_width, ImGui::CalcTextSize(item.keys).x);
    }
    const float width = std::ceil(names_width + 2 * g.FontSize + keys_width);
    const Item* picked = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const bool enabled = can.can(item.action);
        if (item.after_separator) {
            ImGui::Separator();
        }
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::PushID(static_cast<int>(i));
        ImGui::BeginDisabled(!enabled);
        bool chosen = ImGui::Selectable("##item", false, ImGuiSelectableFlags_SetNavIdOnHover, ImVec2(width, 0));
        const bool highlighted = ImGui::IsItemHovered() || (g.NavId == ImGui::GetItemID() && !g.NavDisableHighlight);
        draw_item(item, at, width, highlighted);
        chosen = access.menu_item(access_keys::menu_item(field, i), item.name, enabled, highlighted) || chosen;
        ImGui::EndDisabled();
        ImGui::PopID();
        if (chosen && enabled) {
            outcome.chosen = item.action;
        }
        if (highlighted && enabled) {
            picked = &item;
        }
    }

    // Enter carries out the item picked; an item's letter, with nothing
    // held or Alt, carries it out at once. The arrows, Space and Escape are
    // the toolkit's.
    // Gone with the window's focus, or with the size it was placed in (it
    // could be cut off now).
    bool leave =
        (focused_at_open_ && !window_focused) || g.IO.DisplaySize.x != display_.x || g.IO.DisplaySize.y != display_.y;
    for (const Typed& each : typed) {
        if (each.kind != Typed::Kind::key || outcome.chosen) {
            continue;
        }
        const Key& key = each.key;
        if (key.keysym == keysym::enter || key.keysym == keysym::keypad_enter) {
            outcome.chosen = picked ? std::optional(picked->action) : std::nullopt;
        } else if (key.keysym == keysym::escape) {
            leave = true;
        } else if ((key.modifiers & (modifier::control | modifier::super)) == 0) {
            const auto item = std::find_if(items.begin(), items.end(), [&](const Item& each) {
                return mnemonic_key(each) == keysym::lower(key.keysym) && can.can(each.action);
            });
            outcome.chosen = item != items.end() ? std::optional(item->action) : std::nullopt;
        }
    }
    access.end_menu();
    if (outcome.chosen || leave) {
        ImGui::CloseCurrentPopup();
        outcome.closed = std::exchange(open_, false);
    }
    ImGui::EndPopup();
    ImGui::PopID();
    return outcome;
}

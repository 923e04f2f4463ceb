#pragma once

#include <imgui.h>

#include <optional>
#include <vector>

#include "access/record.hpp"
#include "frame/frame.hpp"

class AccessFrame;

// What a field's context menu does, item by item.
enum class FieldAction { undo, redo, cut, copy, paste, delete_selection, select_all };

// Which items do something now; the others are greyed.
struct MenuChoices {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool delete_selection = false;
    bool select_all = false;

    bool can(FieldAction action) const;
};

// A field's context menu, as desktop fields have it: Undo, Redo, Cut, Copy,
// Paste, Delete and Select All, drawn over the window and kept inside it.
// The mouse or the arrows pick an item, Enter or Space or a click carries
// it out, its underlined letter does both, Escape or a click outside closes
// it and does nothing else. Assistive technology sees a menu of menu items,
// each greyed or not, and the one picked as focused.
class FieldMenu {
  public:
    // Opens at `at` (window pixels): below and right of it, or flipped or
    // moved where it would not fit. From the keyboard, the first item that
    // does something is picked at once.
    void open(ImVec2 at, bool from_keyboard);
    bool is_open() const { return open_ || opening_.has_value(); }

    // Draws the menu while it is open, with the keys of the frame. The item
    // chosen, if one was; `closed` once the menu has gone, whichever way.
    struct Outcome {
        std::optional<FieldAction> chosen;
        bool closed = false;
    };
    // It closes, doing nothing, when the window loses the desktop's focus
    // (`window_focused`): the click went to another program.
    Outcome show(const char* id, const MenuChoices& can, const std::vector<Typed>& typed, bool window_focused,
                 AccessFrame& access, a11y::Key field);

  private:
    std::optional<ImVec2> opening_;
    bool from_keyboard_ = false;
    bool open_ = false;
    bool forget_first_pick_ = false;
    bool focused_at_open_ = false;
    ImVec2 display_; // the window's size as the menu opened
};

#include "widgets/text_field_place.hpp"

// The mouse in the field being edited: the left button places the caret and
// selects (by words after a double click, the whole line after a triple
// one) or drags the selection elsewhere; the middle one pastes the primary
// selection; the right one opens the menu.
void TextField::take_mouse(float text_x, bool hovered)
{
    const ImGuiIO& io = ImGui::GetIO();
    const std::uint32_t at = shown_.to_text(layout_.hit(io.MousePos.x - text_x));
    if (hovered && io.MouseClicked[2]) {
        // Where the middle button was pressed, byte for byte; the caret goes
        // after it and the field's own selection is let go, not replaced.
        editor_.insert_at(at, clipboards_->text(Clipboards::Which::primary));
        blink_.restart();
    }
    if (hovered && io.MouseClicked[1]) {
        menu_asked_ = MenuAsked::at_pointer;
    }
    if (hovered && io.MouseClicked[0]) {
        press(at, io.MouseClickedCount[0], io.KeyShift);
        blink_.restart();
    } else if (mouse_.drag != Drag::none && io.MouseDown[0] && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
        drag_to(at);
        blink_.restart();
    }
    if (io.MouseReleased[0] && mouse_.drag != Drag::none) {
        release(at, hovered, io.KeyCtrl);
    }
}

void TextField::press(std::uint32_t at, int clicks, bool extend)
{
    if (clicks >= 3) {
        editor_.select_all();
        mouse_.drag = Drag::line;
    } else if (clicks == 2 && !extend) {
        mouse_.word = editor_.word_at(at);
        editor_.select_word_at(at);
        mouse_.drag = Drag::words;
    } else if (!extend && editor_.selection_start() < at && at < editor_.selection_end()) {
        // Pressed inside the selection: it may be dragged elsewhere, or the
        // press is a click that puts the caret there.
        mouse_.drag = Drag::text;
        mouse_.pressed = ImGui::GetIO().MousePos;
        mouse_.pressed_at = at;
        mouse_.moving = false;
    } else {
        editor_.place(at, extend);
        mouse_.drag = Drag::characters;
    }
}

void TextField::drag_to(std::uint32_t at)
{
    switch (mouse_.drag) {
    case Drag::characters:
        editor_.place(at, true);
        break;
    case Drag::words:
        editor_.select_words(mouse_.word, at);
        break;
    case Drag::text: {
        const ImGuiIO& io = ImGui::GetIO();
        const ImVec2 moved(io.MousePos.x - mouse_.pressed.x, io.MousePos.y - mouse_.pressed.y);
        mouse_.moving =
            mouse_.moving || moved.x * moved.x + moved.y * moved.y >= io.MouseDragThreshold * io.MouseDragThreshold;
        mouse_.drop_at = at;
        break;
    }
    case Drag::line:
    case Drag::none:
        break;
    }
}

// A selection dropped inside the field moves there, or with Control held is
// copied there; dropped on itself or outside the field, it stays.
void TextField::release(std::uint32_t at, bool hovered, bool copy)
{
    if (mouse_.drag == Drag::text && !mouse_.moving) {
        editor_.place(mouse_.pressed_at);
    } else if (mouse_.drag == Drag::text && hovered) {
        editor_.drag_selection(at, copy);
    }
    mouse_ = {};
    blink_.restart();
}

// Text dropped on the field from another program goes in where it was
// dropped; the field takes the keyboard, as a click would give it.
void TextField::take_drop(const Place& place, const std::optional<std::string>& dropped, float text_x)
{
    const ImGuiContext& g = *GImGui;
    if (!dropped || !place.box.Contains(g.IO.MousePos)) {
        return;
    }
    if (g.ActiveId != place.item) {
        grab_keyboard(place);
    }
    editor_.insert_at(shown_.to_text(layout_.hit(g.IO.MousePos.x - text_x)), *dropped);
}

// What is selected becomes the primary selection, as a person makes it: at
// once from the keyboard, once the button is let go from the mouse.
void TextField::offer_selection()
{
    const Offered now{editor_.revision(), editor_.selection()};
    if (!editor_.has_selection() || mouse_.drag != Drag::none || now == offered_) {
        return;
    }
    offered_ = now;
    clipboards_->offer(Clipboards::Which::primary, editor_.selected());
}

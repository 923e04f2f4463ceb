#include "app/text_field.hpp"

#include <cmath>

#include "access/text_units.hpp"
#include "field/field_keys.hpp"
#include "text/text_renderer.hpp"

bool TextField::show(const char* id, const char* hint, std::string& text, const FieldAccess& access, Frame& frame)
{
    TextRenderer* renderer = frame.text;
    if (renderer == nullptr || !renderer->can_draw()) {
        return entry_field(id, hint, text, access);
    }
    ImGuiContext& g = *GImGui;
    const ImGuiStyle& style = g.Style;
    ImGuiWindow* window = ImGui::GetCurrentWindow();

    access.frame.before_entry(access.key, id, text, true);
    editor_.attach(text);
    clipboards_ = frame.clipboards;

    // Its place: the width given, one line of the toolkit's font high.
    Place place;
    place.item = window->GetID(id);
    const ImVec2 size(ImGui::CalcItemWidth(), ImGui::GetFrameHeight());
    const ImVec2 at = window->DC.CursorPos;
    place.box = ImRect(at, ImVec2(at.x + size.x, at.y + size.y));
    ImGui::ItemSize(place.box, style.FramePadding.y);
    if (!ImGui::ItemAdd(place.box, place.item, nullptr, ImGuiItemFlags_Inputable)) {
        return false;
    }
    place.hovered = ImGui::ItemHoverable(place.box, place.item);
    if (place.hovered) {
        g.MouseCursor = ImGuiMouseCursor_TextInput;
    }

    // The keyboard, then what the mouse and the keys do with it. While its
    // menu is open, they are the menu's.
    const bool menu_was_open = menu_.is_open();
    const Entry entry = menu_was_open ? Entry::none : take_keyboard(place);
    const float pad_x = style.FramePadding.x;
    const float em = renderer->em_for_line_height(g.FontSize);
    if (!menu_was_open) {
        take_drop(place, frame.dropped, place.box.Min.x + pad_x - scroll_);
    }
    bool entered = false;
    bool editing = g.ActiveId == place.item;
    const Composition* composing = editing && frame.composition.open() ? &frame.composition : nullptr;
    if (editing) {
        g.ActiveIdAllowOverlap = !g.IO.MouseDown[0];
        g.WantTextInputNextFrame = 1;
        if (const auto caret = access.frame.placed_caret(access.key, true)) {
            const auto [from, to] = a11y::byte_range(text, *caret, *caret);
            editor_.place(static_cast<std::uint32_t>(from));
        }
        if (composing == nullptr) {
            take_mouse(place.box.Min.x + pad_x - scroll_, place.hovered);
        }
        // The key or click that brought the keyboard here from the arrow
        // keys' highlight types nothing. What the input method commits is
        // typed even while it composes: Korean commits a syllable as it
        // opens the next.
        if (entry != Entry::by_nav) {
            entered = take_typed(frame.typed, composing != nullptr || composed_);
        }
        editing = g.ActiveId == place.item;
        composing = editing ? composing : nullptr;
    }

    composed_ = composing != nullptr;
    // Its menu open, the field looks as it did, its selection shown.
    const bool looks_edited = editing || menu_.is_open() || menu_asked_ != MenuAsked::no;

    // What shows: while being edited, the part around the caret, scrolled
    // to keep the caret in view; else the start.
    lay_out(*renderer, text, looks_edited ? editor_.caret() : 0, composing, em);
    const std::uint32_t caret_at = composing ? shown_.composing_cursor : shown_.to_shown(editor_.caret());
    const float caret_x = layout_.caret_x(caret_at);
    scroll_to(caret_x, std::max(1.0f, size.x - 2 * pad_x), looks_edited);
    const float text_top = place.box.Min.y + style.FramePadding.y;
    const ImVec2 origin(place.box.Min.x + pad_x - scroll_, text_top);

    // The caret as drawn, which the input method opens its candidates under.
    const float caret_screen_x = std::floor(std::clamp(origin.x + caret_x, place.box.Min.x, place.box.Max.x));
    bool caret_shows = false;
    if (editing) {
        blink_.advance(g.IO.DeltaTime);
        caret_shows = !frame.caret_blinks || blink_.shows();
        if (frame.caret_blinks) {
            frame.redraw_within(blink_.until_change());
        }
        const Surrounding around = surrounding(editor_, text);
        frame.text_input = {.wanted = true,
                            .field = place.item,
                            .digits = digits_,
                            .caret_x = caret_screen_x,
                            .caret_y = text_top,
                            .caret_width = 1,
                            .caret_height = g.FontSize,
                            .surrounding = std::string(around.text),
                            .cursor = around.cursor,
                            .anchor = around.anchor};
    }
    paint(place, hint, *renderer, origin, looks_edited, composing);
    const auto draw_caret = [&](float x) {
        window->DrawList->AddLine(ImVec2(x, text_top + 0.5f), ImVec2(x, text_top + g.FontSize - 1.5f),
                                  ImGui::GetColorU32(ImGuiCol_Text));
    };
    if (caret_shows) {
        draw_caret(caret_screen_x);
    }
    if (mouse_.moving) { // where the dragged selection would land
        draw_caret(std::floor(
            std::clamp(origin.x + layout_.caret_x(shown_.to_shown(mouse_.drop_at)), place.box.Min.x, place.box.Max.x)));
    }

    if (access.frame.listening()) {
        tell(text, origin, g.FontSize);
        access.frame.entry(access.key, access.name, hint, text, &drawn_);
    }
    if (entered) {
        ImGui::SetKeyboardFocusHere(-1); // back in, to edit and press Enter again
    }

    // Its menu, last: the items above speak of the field itself. It opens at
    // the caret from the keyboard, at the pointer from the mouse.
    if (menu_asked_ != MenuAsked::no) {
        const bool at_caret = menu_asked_ == MenuAsked::at_caret;
        menu_.open(at_caret ? ImVec2(caret_screen_x, text_top + g.FontSize + style.FramePadding.y) : g.IO.MousePos,
                   at_caret);
        menu_asked_ = MenuAsked::no;
        can_paste_ = !clipboards_->text(Clipboards::Which::clipboard).empty();
    }
    if (menu_.is_open()) {
        show_menu(place, frame, access);
    } else if (editing) {
        offer_selection();
    }
    return entered;
}

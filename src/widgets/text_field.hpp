#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "field/caret_blink.hpp"
#include "field/field_editor.hpp"
#include "field/field_layout.hpp"
#include "frame/clipboards.hpp"
#include "frame/frame.hpp"
#include "widgets/entry_field.hpp"
#include "widgets/field_menu.hpp"

class TextRenderer;

// A one-line field that draws what it holds through the text engine, as the
// list draws titles: shaped, in visual order, emoji in colour. The text is
// kept and edited in logical order, byte for byte; the caret, selection and
// mouse follow the shaped glyphs. It takes what is typed as events, in
// order, and shows an input method's composition at its caret. It does what
// desktop fields do: undo and redo, the primary selection (what is selected
// is offered, a middle click pastes it), double and triple clicks, a
// selection dragged to move or copy it, text dropped on it, and a context
// menu. Its size never depends on its text: the width given
// (SetNextItemWidth), one line of the font and the frame padding high.
class TextField {
  public:
    // `digits`: what the field holds is a number, which input methods are
    // told (a date's fields); otherwise any text.
    explicit TextField(bool digits = false) : digits_(digits) {}

    // As entry_field: true in the frame Enter is pressed, and the field
    // keeps the keyboard. Without a text engine that can draw, the
    // toolkit's own field stands in.
    bool show(const char* id, const char* hint, std::string& text, const FieldAccess& access, Frame& frame);

    const FieldEditor& editor() const { return editor_; }

  private:
    // The line drawn: the text (or the part of a long one around the caret),
    // with the input method's composition at the caret.
    struct Shown {
        std::string text;
        std::vector<std::uint32_t> stops; // caret places in `text`
        // The field's text [slice, slice_end) is in `text` after `prefix`
        // bytes (a mark that keeps the whole text's direction).
        std::uint32_t slice = 0;
        std::uint32_t slice_end = 0;
        std::uint32_t prefix = 0;
        std::uint32_t composing_begin = 0; // the composition's bytes in `text`
        std::uint32_t composing_end = 0;
        std::uint32_t composing_cursor = 0;

        // From a place in the field's text to one in `text` (the nearest end
        // for one outside the slice), and back.
        std::uint32_t to_shown(std::uint32_t at) const { return std::clamp(at, slice, slice_end) - slice + prefix; }
        std::uint32_t to_text(std::uint32_t at) const { return slice + std::max(at, prefix) - prefix; }
    };

    // Where the field is this frame, as the toolkit's internals know it
    // (text_field_place.hpp).
    struct Place;
    // What this frame's input left: Enter pressed, the field being edited,
    // what the input method composes in it, whether it shows as edited (its
    // menu open too).
    struct Input {
        bool entered = false;
        bool editing = false;
        const Composition* composing = nullptr;
        bool looks_edited = false;
    };
    // The line as drawn: where its text starts, and the caret's x on screen.
    struct Line {
        ImVec2 origin;
        float caret_x = 0;
    };

    std::optional<Place> take_place(const char* id);
    void tell_input_method(const Place& place, const std::string& text, const Line& line, Frame& frame) const;

    // Input: the keyboard coming and going and what was typed
    // (text_field_input.cpp), the mouse and what is dropped
    // (text_field_mouse.cpp), the context menu (text_field_menu.cpp).
    enum class Entry { none, clicked, tabbed, by_nav };
    Input take_input(const Place& place, std::string& text, const FieldAccess& access, const Frame& frame);
    Entry take_keyboard(const Place& place);
    void grab_keyboard(const Place& place);
    static void claim_keys(const Place& place);
    void take_mouse(float text_x, bool hovered);
    void press(std::uint32_t at, int clicks, bool extend);
    void drag_to(std::uint32_t at);
    void release(std::uint32_t at, bool hovered, bool copy);
    void take_drop(const Place& place, const std::optional<std::string>& dropped, float text_x);
    void show_menu(const Place& place, const Line& line, const Frame& frame, const FieldAccess& access);
    void carry_out(FieldAction action);
    void offer_selection();
    // Text typed while the input method composes, or just after, is what
    // it commits.
    bool take_typed(const std::vector<Typed>& typed, bool input_method_commits);

    // Layout (text_field_layout.cpp): the line around the caret, scrolled.
    void lay_out(TextRenderer& text, const std::string& field_text, std::uint32_t around, const Composition* composing,
                 float em);
    void scroll_to(float caret_x, float inner_width, bool editing);

    // Painting (text_field_paint.cpp): the line laid out and drawn.
    Line show_line(const Place& place, const char* hint, TextRenderer& renderer, const std::string& text,
                   const Input& input, Frame& frame);
    void draw_caret(const Line& line, float x) const;
    // The frame, the selection, the text or its hint, the composition
    // underlined; the caret is drawn over them.
    void paint(const Place& place, const char* hint, TextRenderer& text, ImVec2 origin, bool editing,
               const Composition* composing);

    // Assistive technology (text_field_access.cpp): told only on change,
    // since each part reads the whole title, which may be a mebibyte.
    void tell(const std::string& text, ImVec2 origin, float height);
    std::shared_ptr<const a11y::CharacterBoxes> character_boxes(const std::string& text, ImVec2 origin,
                                                                float height) const;

    bool digits_;
    FieldEditor editor_;
    CaretBlink blink_;
    float scroll_ = 0;
    bool composed_ = false; // in the last frame
    Clipboards* clipboards_ = nullptr;

    // What a press of the left button started, until it is let go: a
    // selection by characters, by words from a double click, the whole line
    // from a triple click, or the selection itself dragged elsewhere.
    enum class Drag { none, characters, words, line, text };
    struct Mouse {
        Drag drag = Drag::none;
        std::pair<std::uint32_t, std::uint32_t> word; // what the double click selected
        ImVec2 pressed;                               // where the selection was taken
        std::uint32_t pressed_at = 0;
        bool moving = false;       // the selection is on its way: past the toolkit's drag threshold
        std::uint32_t drop_at = 0; // where it would land
    };
    Mouse mouse_;

    FieldMenu menu_;
    enum class MenuAsked { no, at_pointer, at_caret };
    MenuAsked menu_asked_ = MenuAsked::no;
    bool can_paste_ = false; // as the menu opened

    // The selection last offered as the primary selection.
    struct Offered {
        std::uint64_t revision = 0;
        Selection selection;
        bool operator==(const Offered&) const = default;
    };
    Offered offered_;
    // The line last laid out, kept while its text and size stay.
    Shown shown_;
    float em_ = 0;
    std::uint64_t font_generation_ = 0; // of the text renderer's fonts it was laid out in
    FieldLayout layout_;
    std::uint64_t layout_revision_ = 0;
    // What the field last told assistive technology, and what that was
    // worked out from.
    struct Told {
        std::uint64_t text_revision = ~std::uint64_t{0};
        std::uint32_t caret = 0;
        std::uint32_t anchor = 0;
        std::uint64_t layout_revision = 0;
        float x = 0;
        float y = 0;
        float height = 0;
    };
    DrawnField drawn_;
    Told told_;
};

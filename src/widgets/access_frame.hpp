#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <imgui.h>

#include "access/record.hpp"

namespace a11y {
class Tree;
}
struct Frame;
struct Key;

// What a field that draws its own text knows of it: the text, its caret and
// selection in characters, and where each character is drawn. The field
// hands on the same text and boxes from frame to frame while they stay.
struct DrawnField {
    a11y::SharedText text;
    int caret = 0;
    int selection_start = 0;
    int selection_end = 0;
    std::shared_ptr<const a11y::CharacterBoxes> boxes;
};

// Where assistive technology put a field's caret, in characters, and the
// other end of the selection it made: the caret's own place for none.
struct PlacedCaret {
    int caret = 0;
    int anchor = 0;
};

// What the window tells assistive technology. Each frame records the widgets
// it draws, through the calls below made right after the toolkit's own, and
// publishes them to the accessible tree; and it carries out one request from
// assistive technology (a press, a text, the focus) through the same code a
// person's click or typing goes through. One a frame, in the order asked, so
// a hundred presses of Add are a hundred frames that each add a task.
//
// Without a tree (the headless tests that do not look) every call only
// passes the widget's own result on.
class AccessFrame {
  public:
    void attach(a11y::Tree* tree) { tree_ = tree; }

    // Around each frame's widgets; the window is known by `window_name`.
    void begin(const Frame& frame, const char* window_name);
    void end();

    // True while requests wait for frames to carry them out.
    bool wants_frame() const;

    // Where the window now is, for extents on the screen between frames.
    void window_moved(int x, int y);

    // Hands a key to the listeners of assistive technology first: true when
    // one consumed it.
    bool key_event(const Key& key);

    // Around a text field's call, `id` being its toolkit id: before, a request
    // for its text or focus is carried out; after, it is recorded (with the
    // text in `drawn` for a field that draws its own).
    // A field that draws its own text (`drawn`) keeps its own caret: it
    // asks for the place given it with placed_caret.
    void before_entry(a11y::Key key, const char* id, std::string& text, bool draws_own_text = false);
    void entry(a11y::Key key, const char* name, const char* hint, const std::string& text,
               const DrawnField* drawn = nullptr);
    // Where assistive technology put the caret (and selection) of a field
    // that draws its own text, once the field has the keyboard; asked once.
    std::optional<PlacedCaret> placed_caret(a11y::Key key, bool editing);
    // True when a tree listens: only then are character boxes worth working out.
    bool listening() const { return tree_ != nullptr; }

    // After a button's call: true when it was clicked or is to be pressed.
    // The description is what a screen reader says after the name.
    bool button(a11y::Key key, std::string name, bool clicked, std::string description = {});

    // If the widget `from` has the keyboard in this frame, the widget `to`
    // takes it in the next: `from` is about to go, and the keyboard would
    // otherwise be nowhere, with nothing for a screen reader to speak.
    void pass_keyboard(a11y::Key from, a11y::Key to);

    // After the text of a message that is spoken as it shows.
    void notification(a11y::Key key, const char* text);

    // After the list's child window began: the list, `rows` long in all.
    void begin_list(a11y::Key key, const char* name, int rows);
    void end_list();

    // Around one row's widgets; `position` counts from 1.
    void begin_row(a11y::Key key, std::string name, int position);
    void end_row();

    // Said once, as soon as the frame is published.
    void announce(std::string message);

    // Around a context menu's items, inside its popup. Each item is greyed
    // when not `enabled`, focused while `highlighted` (else the menu is);
    // true when assistive technology presses an enabled one.
    void begin_menu(a11y::Key key);
    bool menu_item(a11y::Key key, const char* name, bool enabled, bool highlighted);
    void end_menu();

  private:
    a11y::Record& add(a11y::Key key, a11y::Role role, std::string name);
    void place_characters(a11y::Key key, ImGuiID id, const std::string& text, a11y::Record& record);
    std::optional<a11y::Request> take_request(a11y::Key key);

    a11y::Tree* tree_ = nullptr;
    a11y::Snapshot snapshot_;
    std::deque<a11y::Request> waiting_;
    std::optional<a11y::Request> current_;
    // Where the caret goes once a field is entered again: after the text
    // just set or inserted, as it would be after typing it, or where a
    // selection asked for puts it.
    struct CaretToPlace {
        a11y::Key key = a11y::no_key;
        PlacedCaret place;
    };
    std::optional<CaretToPlace> caret_to_place_;
    // A field asked to take the keyboard, which the toolkit gives it in the
    // next frame: told as focused from this one, before its text changes.
    a11y::Key focus_coming_ = a11y::no_key;
    int focus_waited_ = 0; // frames; a field not drawn any more never takes it
    // Each field's text and character advances, kept while they stay.
    struct FieldGlyphs {
        a11y::SharedText text;
        const ImFont* font = nullptr;
        int glyph_count = 0;
        float size = 0;
        std::vector<std::pair<char32_t, float>> advances;
    };
    std::unordered_map<a11y::Key, FieldGlyphs> field_glyphs_;
    a11y::Key container_ = a11y::no_key;
    std::size_t menu_record_ = 0;
    a11y::Key menu_parent_ = a11y::no_key;
    bool menu_item_focused_ = false;
    int list_rows_ = 0;
    std::size_t row_record_ = 0;
    ImVec2 row_start_;
};

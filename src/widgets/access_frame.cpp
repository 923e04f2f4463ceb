/*
 * Records each widget as the frame draws it, publishes the records to the accessible tree, and
 * carries requests from the tree back into the widgets. begin queues new requests, makes one
 * current and starts an empty snapshot; the widget whose key matches takes the request, and end
 * drops it if none did, then publishes. Records are flat and container_ gives each its parent, so
 * the begin and end calls of lists, rows and menus must pair up. Buttons and fields are recorded
 * from the toolkit's last item, so those calls directly follow the toolkit's own. Entering a field
 * spans frames, which focus_coming_ and caret_to_place_ bridge.
 */
#include "widgets/access_frame.hpp"

#include <imgui_internal.h>

#include <algorithm>

#include "access/text_units.hpp"
#include "access/tree.hpp"
#include "access/util.hpp"
#include "frame/frame.hpp"
#include "widgets/access_keys.hpp"

namespace {

a11y::Rect rect_of(ImVec2 min, ImVec2 max)
{
    // Two corners become an origin and a size: (10, 20) and (110, 50) give x 10, y 20, width 100,
    // height 30.
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

a11y::Rect last_item_rect()
{
    return rect_of(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// The keyboard is in a text field while it is being edited; elsewhere the
// toolkit's keyboard navigation highlights one widget at a time, a field
// among them (Enter or Space then edits it).
bool has_keyboard(ImGuiID id, bool text_field)
{
    const ImGuiContext& g = *GImGui;
    if (text_field && g.ActiveId == id) {
        return true;
    }
    // The highlight alone is not enough: while another item is active, the highlighted one does
    // not count as having the keyboard.
    return g.NavId == id && !g.NavDisableHighlight && (g.ActiveId == 0 || g.ActiveId == id);
}

// The caret of the toolkit's own field, with the selection's other end
// (`anchor`), kept within its text.
void place_toolkit_caret(ImGuiInputTextState* state, int caret, int anchor)
{
    // Both ends on one place mean no selection. Offsets outside the text are pulled in: with 5
    // characters, a caret of 9 becomes 5.
    state->Stb.cursor = state->Stb.select_end = std::clamp(caret, 0, state->CurLenW);
    state->Stb.select_start = std::clamp(anchor, 0, state->CurLenW);
}

// Moves the keyboard navigation to an item, as the arrow keys would, out of
// any field being edited.
void focus_item(ImGuiID id, ImGuiWindow* window)
{
    ImGui::ClearActiveID();
    ImGui::SetFocusID(id, window);
    // has_keyboard counts a navigated item only while the highlight shows, so without this the
    // item would not be recorded as focused.
    GImGui->NavDisableHighlight = false;
    GImGui->NavDisableMouseHover = true;
}

} // namespace

void AccessFrame::begin(const Frame& frame, const char* window_name)
{
    if (tree_ == nullptr) {
        return;
    }
    tree_->set_window_place({frame.window_x, frame.window_y, 1.0f});
    tree_->set_active(frame.window_focused);
    for (a11y::Request& request : tree_->take_requests()) {
        waiting_.push_back(std::move(request));
    }
    current_.reset();
    // before_entry zeroes the count, so the claim lasts for that frame and the next two; the third
    // begin raises it to 3 and gives up, letting other widgets report the focus again.
    if (focus_coming_ != a11y::no_key && ++focus_waited_ > 2) {
        focus_coming_ = a11y::no_key;
    }
    if (!waiting_.empty()) {
        current_ = std::move(waiting_.front());
        waiting_.pop_front();
    }
    snapshot_.records.clear();
    snapshot_.announcements.clear();
    // Cleared first so that the window's own record gets no parent; what is added after it hangs
    // from the window.
    container_ = a11y::no_key;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    add(access_keys::frame, a11y::Role::frame, window_name).rect =
        rect_of({0, 0}, {viewport->Size.x, viewport->Size.y});
    container_ = access_keys::frame;
}

void AccessFrame::end()
{
    if (tree_ == nullptr) {
        return;
    }
    // A request for a widget this frame did not draw (a row just ticked
    // away) is dropped.
    current_.reset();
    // The toolkit may still highlight another widget while the field waits for the keyboard.
    // Stripping the flag from the rest keeps two widgets from being told as focused at once.
    if (focus_coming_ != a11y::no_key) {
        for (a11y::Record& record : snapshot_.records) {
            if (record.key != focus_coming_) {
                record.states &= ~a11y::focused;
            }
        }
    }
    tree_->publish(snapshot_);
}

bool AccessFrame::wants_frame() const
{
    // Both places count: begin moves requests from the tree into waiting_ but takes only one a
    // frame, so the rest still need frames of their own.
    return !waiting_.empty() || (tree_ != nullptr && (tree_->has_requests() || tree_->window_to_tell()));
}

void AccessFrame::window_moved(int x, int y)
{
    if (tree_ != nullptr) {
        tree_->set_window_place({x, y, 1.0f});
    }
}

bool AccessFrame::key_event(const Key& key)
{
    if (tree_ == nullptr) {
        return false;
    }
    // The modifiers assistive technology knows, as they were before the key.
    constexpr unsigned reported =
        modifier::shift | modifier::lock | modifier::control | modifier::alt | modifier::super;
    return a11y::forward_key(
        {key.press, key.keysym, key.keycode, key.state & reported, name_of(key.keysym), key.time_ms});
}

a11y::Record& AccessFrame::add(a11y::Key key, a11y::Role role, std::string name)
{
    // The reference points into the snapshot's vector, which the next add may move, so a caller
    // finishes with the record before adding another.
    a11y::Record& record = snapshot_.records.emplace_back();
    record.key = key;
    record.parent = container_;
    record.role = role;
    record.name = std::move(name);
    return record;
}

std::optional<a11y::Request> AccessFrame::take_request(a11y::Key key)
{
    if (!current_ || current_->key != key) {
        return std::nullopt;
    }
    // Emptying current_ makes the request run once, even if two widgets share the key. A taker
    // that does not handle its kind uses it up all the same.
    return std::exchange(current_, std::nullopt);
}

void AccessFrame::before_entry(a11y::Key key, const char* id, std::string& text, bool draws_own_text)
{
    if (tree_ == nullptr) {
        return;
    }
    std::optional<a11y::Request> request = take_request(key);
    if (!request) {
        return;
    }
    using Kind = a11y::Request::Kind;
    // Hashed with the id stack as it stands, so this call needs the same stack as the field's own
    // call after it.
    const ImGuiID item = ImGui::GetID(id);
    const bool editing = ImGui::GetActiveID() == item;
    int caret = request->offset;
    std::optional<int> anchor; // of a selection asked for
    if (request->kind == Kind::set_text) {
        text = std::move(request->text);
        caret = a11y::count_characters(text);
    } else if (request->kind == Kind::insert_text) {
        // Requests count characters while the string is edited in bytes, so offsets are converted
        // first.
        const auto [at, end] = a11y::byte_range(text, request->offset, request->offset);
        text.insert(at, request->text);
        // Inserting two characters at offset 1 puts the caret at 3, just after them. A deletion
        // leaves it at the start of the removed range.
        caret += a11y::count_characters(request->text);
    } else if (request->kind == Kind::delete_text) {
        const auto [from, to] = a11y::byte_range(text, request->offset, request->end);
        text.erase(from, to - from);
    } else if (request->kind == Kind::set_caret || request->kind == Kind::select) {
        if (request->kind == Kind::select) {
            anchor = request->offset;
            caret = request->end;
        }
        if (editing && draws_own_text) {
            // Such a field holds its own caret, so the place waits here until placed_caret
            // collects it, and the field need not be entered again.
            caret_to_place_ = CaretToPlace{key, {caret, anchor.value_or(caret)}};
            return;
        }
        if (editing) {
            place_toolkit_caret(ImGui::GetInputTextState(item), caret, anchor.value_or(caret));
            return;
        }
    } else if (request->kind == Kind::focus) {
        if (editing) {
            return; // it has the keyboard already
        }
        // A negative caret stores no place below.
        caret = -1; // where the toolkit puts it
    } else {
        return;
    }
    // The field reads its text anew only as it is entered: one being edited
    // is left and entered again, as a click elsewhere and back would.
    if (editing) {
        ImGui::ClearActiveID();
    }
    // Aims at the next widget submitted, which must be the field itself. The keyboard arrives
    // later, so the marker and the fresh count are set now for entry and begin to follow.
    ImGui::SetKeyboardFocusHere();
    focus_coming_ = key;
    focus_waited_ = 0;
    // A place left by an earlier request would otherwise stay behind and move a caret long after
    // it was asked for.
    caret_to_place_.reset();
    if (caret >= 0) {
        caret_to_place_ = CaretToPlace{key, {caret, anchor.value_or(caret)}};
    }
}

std::optional<PlacedCaret> AccessFrame::placed_caret(a11y::Key key, bool editing)
{
    // A place is kept, not lost, while its field is still waiting for the keyboard; once handed
    // over it is gone.
    if (!editing || !caret_to_place_ || caret_to_place_->key != key) {
        return std::nullopt;
    }
    return std::exchange(caret_to_place_, std::nullopt)->place;
}

void AccessFrame::entry(a11y::Key key, const char* name, const char* hint, const std::string& text,
                        const DrawnField* drawn)
{
    if (tree_ == nullptr) {
        return;
    }
    const ImGuiID id = ImGui::GetItemID();
    a11y::Record& record = add(key, a11y::Role::entry, name);
    record.description = hint;
    record.rect = last_item_rect();
    if (drawn != nullptr) {
        record.text = drawn->text;
        record.boxes = drawn->boxes;
        record.caret = drawn->caret;
        record.selection_start = drawn->selection_start;
        record.selection_end = drawn->selection_end;
    } else {
        place_characters(key, id, text, record);
    }
    // Done before the focus test below, which from then on rests on the toolkit's state; until
    // arrival the marker alone makes the field count as focused.
    if (key == focus_coming_ && ImGui::GetActiveID() == id) {
        focus_coming_ = a11y::no_key; // arrived
    }
    if (has_keyboard(id, true) || key == focus_coming_) {
        record.states |= a11y::focused;
    }
    // The toolkit counts in 16-bit characters, as many as there are
    // characters: it holds nothing beyond U+FFFF.
    ImGuiInputTextState* state = drawn == nullptr ? ImGui::GetInputTextState(id) : nullptr;
    if (state != nullptr) {
        // The toolkit can keep a field's state after editing ends, so the place waits until the
        // field is active. It is applied before the caret is read, so this frame's record already
        // shows it.
        if (caret_to_place_ && caret_to_place_->key == key && ImGui::GetActiveID() == id) {
            place_toolkit_caret(state, caret_to_place_->place.caret, caret_to_place_->place.anchor);
            caret_to_place_.reset();
        }
        record.caret = state->Stb.cursor;
        // The ends come in either order, depending on which way the selection was made: 7 and 3
        // are recorded as start 3, end 7.
        record.selection_start = std::min(state->Stb.select_start, state->Stb.select_end);
        record.selection_end = std::max(state->Stb.select_start, state->Stb.select_end);
    }
}

// Where the field draws each character: from its padding, less how far it
// has scrolled the text, one code point after another with the font's own
// advance (the field does not shape). The text is shared and the advances
// worked out again only when the text or the font changes.
void AccessFrame::place_characters(a11y::Key key, ImGuiID id, const std::string& text, a11y::Record& record)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    // Scrolling counts only while the field is active; otherwise the text is placed from its
    // start, whatever scroll an old state still holds.
    const ImGuiInputTextState* state = ImGui::GetActiveID() == id ? ImGui::GetInputTextState(id) : nullptr;
    record.text_x = record.rect.x + style.FramePadding.x - (state != nullptr ? state->ScrollX : 0.0f);
    record.text_y = record.rect.y + style.FramePadding.y;
    record.line_height = ImGui::GetFontSize();

    FieldGlyphs& glyphs = field_glyphs_[key];
    const ImFont* font = ImGui::GetFont();
    // A character typed for the first time rebuilds the font with its glyph.
    if (glyphs.text.str() != text || glyphs.font != font || glyphs.glyph_count != font->Glyphs.Size ||
        glyphs.size != record.line_height) {
        if (glyphs.text.str() != text) {
            glyphs.text = text;
        }
        glyphs.font = font;
        glyphs.glyph_count = font->Glyphs.Size;
        glyphs.size = record.line_height;
        glyphs.advances.clear();
        // Advances are kept at the font's own size, so a font of size 13 drawn at 26 doubles each
        // of them.
        const float scale = record.line_height / font->FontSize;
        for (std::size_t at = 0; at < text.size();) {
            const char32_t c = a11y::read_character(text, at);
            glyphs.advances.emplace_back(c, font->GetCharAdvance(static_cast<ImWchar>(c)) * scale);
        }
        // unique drops only equal neighbours, hence the sort before it: the text banana leaves
        // three entries, for a, b and n.
        std::sort(glyphs.advances.begin(), glyphs.advances.end());
        glyphs.advances.erase(std::unique(glyphs.advances.begin(), glyphs.advances.end()), glyphs.advances.end());
    }
    record.text = glyphs.text;
    record.advances = glyphs.advances;
}

bool AccessFrame::button(a11y::Key key, std::string name, bool clicked, std::string description)
{
    if (tree_ == nullptr) {
        return clicked;
    }
    if (const auto request = take_request(key)) {
        if (request->kind == a11y::Request::Kind::press) {
            // A requested press becomes an ordinary click here, so the caller needs no second path
            // for it.
            clicked = true;
        } else if (request->kind == a11y::Request::Kind::focus) {
            focus_item(ImGui::GetItemID(), ImGui::GetCurrentWindow());
        }
    }
    a11y::Record& record = add(key, a11y::Role::push_button, std::move(name));
    record.description = std::move(description);
    record.rect = last_item_rect();
    if (has_keyboard(ImGui::GetItemID(), false)) {
        record.states |= a11y::focused;
    }
    if (ImGui::IsItemActive()) {
        record.states |= a11y::pressed;
    }
    return clicked;
}

void AccessFrame::pass_keyboard(a11y::Key from, a11y::Key to)
{
    // Searches what this frame has recorded so far, so the widget giving up the keyboard must
    // already have been recorded.
    const auto had = std::find_if(snapshot_.records.begin(), snapshot_.records.end(),
                                  [from](const a11y::Record& record) { return record.key == from; });
    if (had != snapshot_.records.end() && (had->states & a11y::focused)) {
        a11y::Request focus;
        focus.key = to;
        focus.kind = a11y::Request::Kind::focus;
        // At the front, so the next begin takes it ahead of requests already waiting.
        waiting_.push_front(std::move(focus));
    }
}

void AccessFrame::notification(a11y::Key key, const char* text)
{
    if (tree_ != nullptr) {
        add(key, a11y::Role::notification, text).rect = last_item_rect();
    }
}

void AccessFrame::begin_list(a11y::Key key, const char* name, int rows)
{
    if (tree_ == nullptr) {
        return;
    }
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (const auto request = take_request(key); request && request->kind == a11y::Request::Kind::focus) {
        focus_item(window->ChildId, window->ParentWindow); // the list as a whole, as Tab-less keys reach it
    }
    a11y::Record& record = add(key, a11y::Role::list, name);
    record.rect = rect_of(window->Pos, {window->Pos.x + window->Size.x, window->Pos.y + window->Size.y});
    record.set_size = rows;
    // The child window is itself an item of its parent, known by ChildId, so this asks about the
    // list as a whole and not a widget in it.
    if (has_keyboard(window->ChildId, false)) {
        record.states |= a11y::focused;
    }
    list_rows_ = rows;
    container_ = key;
}

void AccessFrame::end_list()
{
    // Returns to the window and not to a saved parent, so a list is taken to sit directly in the
    // window.
    container_ = access_keys::frame;
}

void AccessFrame::begin_row(a11y::Key key, std::string name, int position)
{
    if (tree_ == nullptr) {
        return;
    }
    // An index, since records added for the row's widgets may move the vector and leave a
    // reference dangling.
    row_record_ = snapshot_.records.size();
    a11y::Record& record = add(key, a11y::Role::list_item, std::move(name));
    record.position = position;
    record.set_size = list_rows_;
    row_start_ = ImGui::GetCursorScreenPos();
    container_ = key;
}

void AccessFrame::end_row()
{
    if (tree_ == nullptr) {
        return;
    }
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    // The bottom edge is that of the last item drawn, so this call must come straight after the
    // row's last widget.
    const ImVec2 end{right, ImGui::GetItemRectMax().y};
    // Read before the row's record may be cut off below; later rows then hang from the list again.
    container_ = snapshot_.records[row_record_].parent;
    // The list lays out its first row to measure the height of all, in view
    // or not; a screen reader gets the rows in view only.
    if (!ImGui::IsRectVisible(row_start_, end)) {
        // Removes the row and the widgets inside it together, since their records were all added
        // from this index on.
        snapshot_.records.resize(row_record_);
        return;
    }
    snapshot_.records[row_record_].rect = rect_of(row_start_, end);
}

void AccessFrame::announce(std::string message)
{
    if (tree_ != nullptr) {
        // begin empties this list, so a message must be added between begin and end to be
        // published.
        snapshot_.announcements.push_back(std::move(message));
    }
}

void AccessFrame::begin_menu(a11y::Key key)
{
    if (tree_ == nullptr) {
        return;
    }
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    // There is one slot for the parent, so a menu must end before another begins.
    menu_parent_ = container_;
    menu_record_ = snapshot_.records.size();
    add(key, a11y::Role::menu, "").rect =
        rect_of(window->Pos, {window->Pos.x + window->Size.x, window->Pos.y + window->Size.y});
    menu_item_focused_ = false;
    container_ = key;
}

bool AccessFrame::menu_item(a11y::Key key, const char* name, bool enabled, bool highlighted)
{
    if (tree_ == nullptr) {
        return false;
    }
    bool pressed = false;
    if (const auto request = take_request(key)) {
        if (request->kind == a11y::Request::Kind::press) {
            // A disabled item uses the request up but reports no press.
            pressed = enabled;
        } else if (request->kind == a11y::Request::Kind::focus && enabled) {
            // The highlighted argument was worked out before this call, so the moved focus can
            // show in the record only from a later frame.
            ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
            GImGui->NavDisableHighlight = false;
            GImGui->NavDisableMouseHover = true;
        }
    }
    a11y::Record& record = add(key, a11y::Role::menu_item, name);
    record.rect = last_item_rect();
    if (!enabled) {
        record.states |= a11y::disabled;
    }
    if (highlighted) {
        record.states |= a11y::focused;
        menu_item_focused_ = true;
    }
    return pressed;
}

void AccessFrame::end_menu()
{
    if (tree_ == nullptr) {
        return;
    }
    if (!menu_item_focused_) {
        // Without this, a menu just opened by the mouse would hold no focused record. The index
        // still finds the menu after its items have grown the vector.
        snapshot_.records[menu_record_].states |= a11y::focused;
    }
    container_ = menu_parent_;
}

#include "app/text_field.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "access/text_units.hpp"
#include "text/draw_line.hpp"
#include "text/text_renderer.hpp"

namespace {

bool pressed(ImGuiKey key)
{
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), true);
}

// What typing a character adds: nothing for the control characters some
// keys send along (Tab, Backspace, Delete), nor for what UTF-8 cannot hold.
bool typeable(char32_t c)
{
    return c >= 0x20 && c != 0x7F && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

// The bytes [begin, end) of the field's text that are laid out. A field
// shows a hundred characters or so; a longer text is laid out around the
// place that shows (the caret, or the start), so that a keystroke in a title
// of thousands of characters shapes no more than this many, in steps, so
// that a caret moving a little lays out nothing anew.
constexpr std::size_t laid_out_characters = 1024;

std::pair<std::uint32_t, std::uint32_t> slice_around(const TextBoundaries& bounds, std::uint32_t at)
{
    const std::vector<std::uint32_t>& characters = bounds.characters;
    const std::size_t count = characters.size() - 1;
    constexpr std::size_t most = laid_out_characters;
    if (count <= most) {
        return {0, bounds.size()};
    }
    const auto index =
        static_cast<std::size_t>(std::lower_bound(characters.begin(), characters.end(), at) - characters.begin());
    constexpr std::size_t step = most / 4;
    const std::size_t first = std::min(index > most / 2 ? (index - most / 2) / step * step : 0, count - most);
    std::uint32_t begin = characters[first];
    std::uint32_t end = characters[first + most];
    // On caret places, unless a cluster is longer than the whole part.
    if (const std::uint32_t stop = bounds.stop_at_or_after(begin); stop < end) {
        begin = stop;
    }
    if (const std::uint32_t stop = bounds.stop_at_or_before(end); stop > begin) {
        end = stop;
    }
    return {begin, end};
}

} // namespace

bool TextField::show(const char* id, const char* hint, std::string& text, const FieldAccess& access, Frame& frame)
{
    TextRenderer* renderer = frame.text;
    if (renderer == nullptr || !renderer->can_draw()) {
        return entry_field(id, hint, text, access);
    }
    ImGuiContext& g = *GImGui;
    ImGuiIO& io = g.IO;
    const ImGuiStyle& style = g.Style;
    ImGuiWindow* window = ImGui::GetCurrentWindow();

    access.frame.before_entry(access.key, id, text, true);
    editor_.attach(text);

    // Its place: the width given, one line of the toolkit's font high.
    const ImGuiID item = window->GetID(id);
    const ImVec2 size(ImGui::CalcItemWidth(), ImGui::GetFrameHeight());
    const ImVec2 at = window->DC.CursorPos;
    const ImRect box(at, ImVec2(at.x + size.x, at.y + size.y));
    ImGui::ItemSize(box, style.FramePadding.y);
    if (!ImGui::ItemAdd(box, item, nullptr, ImGuiItemFlags_Inputable)) {
        return false;
    }
    const bool hovered = ImGui::ItemHoverable(box, item);
    if (hovered) {
        g.MouseCursor = ImGuiMouseCursor_TextInput;
    }

    // Entered by a click, by Tab (or the program's own focus), or from the
    // arrow keys' highlight with Enter.
    const bool tabbed_in = (g.LastItemData.StatusFlags & ImGuiItemStatusFlags_FocusedByTabbing) != 0;
    const bool by_nav =
        g.ActiveId != item &&
        (g.NavActivateInputId == item || (g.NavActivateId == item && g.NavInputSource == ImGuiInputSource_Keyboard));
    const bool clicked = hovered && io.MouseClicked[0];
    const bool entering = g.ActiveId != item && (clicked || tabbed_in || by_nav);
    if (entering) {
        ImGui::SetActiveID(item, window);
        ImGui::SetFocusID(item, window);
        ImGui::FocusWindow(window);
        g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right);
        g.ActiveIdUsingNavInputMask |= (1 << ImGuiNavInput_Cancel);
        g.ActiveIdUsingKeyInputMask |=
            (static_cast<ImU64>(1) << ImGuiKey_Home) | (static_cast<ImU64>(1) << ImGuiKey_End);
        if (tabbed_in || by_nav || (clicked && io.KeyCtrl)) {
            editor_.select_all(); // as the toolkit's own field does
        }
        blink_ = -0.3f;
    }
    if (g.ActiveId == item && io.MouseClicked[0] && !hovered) {
        ImGui::ClearActiveID(); // a click elsewhere leaves the field
    }

    const float pad_x = style.FramePadding.x;
    const float text_top = box.Min.y + style.FramePadding.y;
    const float inner_width = std::max(1.0f, size.x - 2 * pad_x);
    const float em = renderer->em_for_line_height(g.FontSize);
    bool entered = false;
    bool editing = g.ActiveId == item;
    const Composition* composing = editing && frame.composition.open() ? &frame.composition : nullptr;
    if (editing) {
        g.ActiveIdAllowOverlap = !io.MouseDown[0];
        g.WantTextInputNextFrame = 1;
        if (const auto caret = access.frame.placed_caret(access.key, true)) {
            const auto [at, end] = a11y::byte_range(text, *caret, *caret);
            editor_.place(static_cast<std::uint32_t>(at));
        }
        if (composing == nullptr) {
            take_mouse(box.Min.x + pad_x - scroll_, hovered);
        }
        // What the input method commits is typed even while it composes:
        // Korean commits a syllable as it opens the next.
        entered = take_keys(!by_nav);
        editing = g.ActiveId == item;
        composing = editing ? composing : nullptr;
    }

    // What shows: while being edited, the part around the caret, scrolled
    // to keep the caret in view; else the start.
    lay_out(*renderer, text, editing ? editor_.caret() : 0, composing, em);
    const std::uint32_t caret_at = composing ? shown_.composing_cursor : shown_.to_shown(editor_.caret());
    const float caret_x = layout_.caret_x(caret_at);
    if (!editing) {
        scroll_ = 0;
    } else {
        // As the toolkit's field: a quarter of the width at a time.
        if (caret_x < scroll_) {
            scroll_ = std::floor(std::max(0.0f, caret_x - inner_width / 4));
        } else if (caret_x - inner_width >= scroll_) {
            scroll_ = std::floor(caret_x - inner_width + inner_width / 4);
        }
        scroll_ = std::min(scroll_, std::max(0.0f, std::ceil(layout_.width() - inner_width + 1)));
    }
    const ImVec2 origin(box.Min.x + pad_x - scroll_, text_top);

    // The frame, the text, the selection behind it and the caret.
    ImGui::RenderNavHighlight(box, item);
    ImGui::RenderFrame(box.Min, box.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), true, style.FrameRounding);
    ImDrawList& list = *window->DrawList;
    // Shapes are kept inside the field by hand, and the text by a clip
    // rectangle of its own: an empty field costs no more draw calls than the
    // toolkit's.
    const auto inside = [&](float x) { return std::clamp(x, box.Min.x, box.Max.x); };
    if (editing && editor_.has_selection() && !composing) {
        const std::uint32_t from = shown_.to_shown(editor_.selection_start());
        const std::uint32_t to = shown_.to_shown(editor_.selection_end());
        for (const FieldLayout::Span& span : layout_.selection(from, to)) {
            list.AddRectFilled(ImVec2(inside(origin.x + span.left), text_top - 1),
                               ImVec2(inside(origin.x + span.right), text_top + g.FontSize + 2),
                               ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
        }
    }
    if (shown_.text.empty()) {
        const ImVec4 clip(box.Min.x, box.Min.y, box.Max.x, box.Max.y);
        list.AddText(g.Font, g.FontSize, ImVec2(box.Min.x + pad_x, text_top), ImGui::GetColorU32(ImGuiCol_TextDisabled),
                     hint, nullptr, 0, &clip);
    } else {
        list.PushClipRect(box.Min, box.Max, true);
        draw_line(list, *renderer, renderer->cached(shown_.text, em), origin, ImGui::GetColorU32(ImGuiCol_Text));
        list.PopClipRect();
    }
    if (composing) {
        // The composition underlined, as input methods expect.
        const float baseline = text_top + std::round(renderer->line(shown_.text, em).ascent) + 2;
        for (const FieldLayout::Span& span : layout_.selection(shown_.composing_begin, shown_.composing_end)) {
            list.AddLine(ImVec2(inside(origin.x + span.left), baseline),
                         ImVec2(inside(origin.x + span.right), baseline), ImGui::GetColorU32(ImGuiCol_Text));
        }
    }
    const float caret_screen_x = std::floor(inside(origin.x + caret_x));
    if (editing) {
        blink_ += io.DeltaTime;
        const bool caret_shows = !io.ConfigInputTextCursorBlink || blink_ <= 0 || std::fmod(blink_, 1.2f) <= 0.8f;
        if (caret_shows) {
            list.AddLine(ImVec2(caret_screen_x, text_top + 0.5f), ImVec2(caret_screen_x, text_top + g.FontSize - 1.5f),
                         ImGui::GetColorU32(ImGuiCol_Text));
        }
        // The shell sleeps until the caret's next blink by the toolkit's
        // own field's clock: this field keeps it there.
        g.InputTextState.ID = item;
        g.InputTextState.CursorAnim = blink_;
        frame.text_input.wanted = true;
        frame.text_input.caret_x = caret_screen_x;
        frame.text_input.caret_y = text_top;
        frame.text_input.caret_width = 1;
        frame.text_input.caret_height = g.FontSize;
    }

    if (access.frame.listening()) {
        tell(text, origin, g.FontSize);
        access.frame.entry(access.key, access.name, hint, text, &drawn_);
    }
    if (entered) {
        ImGui::SetKeyboardFocusHere(-1); // back in, to edit and press Enter again
    }
    return entered;
}

void TextField::lay_out(TextRenderer& text, const std::string& field_text, std::uint32_t around,
                        const Composition* composing, float em)
{
    const auto [begin, end] = slice_around(editor_.bounds(), around);
    // A part from the middle keeps the direction of the whole: a mark of it
    // first, drawn as nothing.
    const std::string_view mark = begin == 0 ? "" : editor_.bounds().right_to_left ? "\u200F" : "\u200E";
    // Most frames show what the last one did: known without a copy.
    if (!composing && shown_.composing_end == 0 && em == em_ && begin == shown_.slice && end == shown_.slice_end &&
        shown_.text.size() == mark.size() + (end - begin) && std::string_view(shown_.text).starts_with(mark) &&
        field_text.compare(begin, end - begin, shown_.text, mark.size()) == 0) {
        return;
    }
    Shown shown;
    shown.slice = begin;
    shown.slice_end = end;
    shown.text = mark;
    shown.prefix = static_cast<std::uint32_t>(mark.size());
    shown.text.append(field_text, begin, end - begin);
    if (composing) {
        const std::uint32_t at = shown.to_shown(editor_.caret());
        shown.text.insert(at, composing->text);
        shown.composing_begin = at;
        shown.composing_end = at + static_cast<std::uint32_t>(composing->text.size());
        shown.composing_cursor =
            at + static_cast<std::uint32_t>(std::clamp(composing->cursor, 0, static_cast<int>(composing->text.size())));
    }
    if (shown.text == shown_.text && em == em_ && shown.composing_end == shown_.composing_end &&
        shown.slice == shown_.slice && shown.prefix == shown_.prefix) {
        shown_.composing_cursor = shown.composing_cursor;
        return; // laid out already
    }
    if (composing) {
        shown.stops = find_boundaries(shown.text).stops;
        shown.composing_cursor = std::min(shown.composing_cursor, shown.composing_end);
    } else {
        const std::vector<std::uint32_t>& stops = editor_.bounds().stops;
        const auto first = std::lower_bound(stops.begin(), stops.end(), begin);
        const auto last = std::upper_bound(stops.begin(), stops.end(), end);
        shown.stops.push_back(shown.prefix);
        for (auto stop = first; stop != last; ++stop) {
            if (*stop > begin) {
                shown.stops.push_back(shown.to_shown(*stop));
            }
        }
        if (shown.stops.back() != shown.to_shown(end)) {
            shown.stops.push_back(shown.to_shown(end));
        }
    }
    shown_ = std::move(shown);
    em_ = em;
    layout_ = FieldLayout(text.line(shown_.text, em), shown_.stops);
    ++layout_revision_;
}

bool TextField::take_keys(bool typing)
{
    ImGuiIO& io = ImGui::GetIO();
    const std::uint32_t caret_before = editor_.caret();
    const std::uint32_t anchor_before = editor_.anchor();
    const std::uint32_t size_before = editor_.bounds().size();
    if (typing && !(io.KeyCtrl && !io.KeyAlt)) {
        std::string typed;
        for (const ImWchar c : io.InputQueueCharacters) {
            if (typeable(static_cast<char32_t>(c))) {
                char bytes[5];
                typed += ImTextCharToUtf8(bytes, c);
            }
        }
        if (!typed.empty()) {
            editor_.insert(typed);
        }
    }
    io.InputQueueCharacters.resize(0);
    if (ImGui::GetCurrentContext()->ActiveIdIsJustActivated) {
        return false;
    }

    const bool ctrl = io.KeyCtrl;
    const bool shift = io.KeyShift;
    const bool ctrl_only = io.KeyMods == ImGuiKeyModFlags_Ctrl;
    const bool shift_only = io.KeyMods == ImGuiKeyModFlags_Shift;
    const FieldEditor::Step step = ctrl ? FieldEditor::Step::word : FieldEditor::Step::cluster;
    // By word, Left and Right go the way the line reads: in a right-to-left
    // title, Ctrl+Left goes on towards its end.
    const bool right_is_on = !layout_.right_to_left();
    const bool cut = (ctrl_only && pressed(ImGuiKey_X)) || (shift_only && pressed(ImGuiKey_Delete));
    const bool copy = ctrl_only && (pressed(ImGuiKey_C) || pressed(ImGuiKey_Insert));
    const bool paste = (ctrl_only && pressed(ImGuiKey_V)) || (shift_only && pressed(ImGuiKey_Insert));
    bool entered = false;
    if (pressed(ImGuiKey_LeftArrow) || pressed(ImGuiKey_RightArrow)) {
        const bool right = pressed(ImGuiKey_RightArrow);
        if (ctrl || (editor_.has_selection() && !shift)) {
            editor_.move(step, right == right_is_on, shift);
        } else { // one cluster along the line on screen
            editor_.place(shown_.to_text(layout_.visual_step(shown_.to_shown(editor_.caret()), right)), shift);
        }
    } else if (pressed(ImGuiKey_Home)) {
        editor_.move(FieldEditor::Step::whole, false, shift);
    } else if (pressed(ImGuiKey_End)) {
        editor_.move(FieldEditor::Step::whole, true, shift);
    } else if (cut || copy) {
        // Without a selection, the whole text, as the toolkit's field does.
        if (!editor_.has_selection()) {
            editor_.select_all();
        }
        ImGui::SetClipboardText(editor_.selected().c_str());
        if (cut) {
            editor_.delete_selection();
        }
    } else if (paste) {
        if (const char* pasted = ImGui::GetClipboardText()) {
            editor_.insert(pasted); // byte for byte, whatever it holds
        }
    } else if (pressed(ImGuiKey_Delete)) {
        editor_.delete_forward();
    } else if (pressed(ImGuiKey_Backspace)) {
        if (ctrl && !editor_.has_selection()) {
            editor_.move(FieldEditor::Step::word, false, true);
        }
        editor_.backspace();
    } else if (ctrl_only && pressed(ImGuiKey_A)) {
        editor_.select_all();
    } else if (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter)) {
        entered = true;
        ImGui::ClearActiveID();
    } else if (pressed(ImGuiKey_Escape)) {
        ImGui::ClearActiveID(); // the text stays as typed
    }
    if (editor_.caret() != caret_before || editor_.anchor() != anchor_before ||
        editor_.bounds().size() != size_before) {
        blink_ = -0.3f; // the caret shows while a person works
    }
    return entered;
}

void TextField::take_mouse(float text_x, bool hovered)
{
    const ImGuiIO& io = ImGui::GetIO();
    const auto at = [&] { return shown_.to_text(layout_.hit(io.MousePos.x - text_x)); };
    if (hovered && io.MouseClickedCount[0] >= 2 && !io.KeyShift) {
        editor_.select_word_at(at());
        selecting_ = false;
        blink_ = -0.3f;
    } else if (hovered && io.MouseClicked[0]) {
        editor_.place(at(), io.KeyShift);
        selecting_ = true;
        blink_ = -0.3f;
    } else if (selecting_ && io.MouseDown[0] && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
        editor_.place(at(), true);
        blink_ = -0.3f;
    }
    if (!io.MouseDown[0]) {
        selecting_ = false;
    }
}

// What assistive technology is told. Each part is worked out again only
// when what it follows from changed: each reads the whole title, which may
// be a mebibyte.
void TextField::tell(const std::string& text, ImVec2 origin, float height)
{
    const Told told{editor_.revision(), editor_.caret(), layout_revision_, origin.x, origin.y, height};
    if (told.text_revision != told_.text_revision) {
        drawn_.text = text;
    }
    if (told.text_revision != told_.text_revision || told.caret != told_.caret) {
        drawn_.caret = a11y::count_characters(std::string_view(text).substr(0, told.caret));
    }
    if (told.text_revision != told_.text_revision || told.layout_revision != told_.layout_revision ||
        told.x != told_.x || told.y != told_.y || told.height != told_.height) {
        drawn_.boxes = character_boxes(text, origin, height);
    }
    told_ = told;
}

// Each character's box where it is drawn: a cell of the layout shared by
// the characters in it. Characters outside the laid out part, or drawn as
// nothing, get an empty box at their caret place; those before the part all
// share the one at its start, those after it the one at its end.
std::shared_ptr<const a11y::CharacterBoxes> TextField::character_boxes(const std::string& text, ImVec2 origin,
                                                                       float height) const
{
    auto boxes = std::make_shared<a11y::CharacterBoxes>();
    const auto box_at = [&](std::uint32_t shown_at) {
        return a11y::Rect{origin.x + layout_.caret_x(shown_at), origin.y, 0, height};
    };
    boxes->before = box_at(shown_.to_shown(shown_.slice));
    boxes->after = box_at(shown_.to_shown(shown_.slice_end));
    const std::string_view all(text);
    boxes->first = a11y::count_characters(all.substr(0, shown_.slice));
    const bool composing = shown_.composing_end > shown_.composing_begin;
    const auto& cells = layout_.cells();
    // Cells by where they start, to find the one holding a byte.
    std::vector<const FieldLayout::Cell*> by_start;
    by_start.reserve(cells.size());
    for (const FieldLayout::Cell& cell : cells) {
        by_start.push_back(&cell);
    }
    std::sort(by_start.begin(), by_start.end(), [](auto a, auto b) { return a->begin < b->begin; });
    // The characters that start in the part, as the access layer reads
    // them: a byte that is no character's continuation starts one.
    std::size_t at = shown_.slice;
    while (at < shown_.slice_end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        ++at;
    }
    while (at < shown_.slice_end) {
        const auto start = static_cast<std::uint32_t>(at);
        a11y::read_character(text, at);
        const std::uint32_t in_slice = shown_.to_shown(start);
        const auto after = std::upper_bound(by_start.begin(), by_start.end(), in_slice,
                                            [](std::uint32_t byte, auto cell) { return byte < cell->begin; });
        const FieldLayout::Cell* cell = after == by_start.begin() ? nullptr : *(after - 1);
        if (composing || cell == nullptr || in_slice >= cell->end) {
            boxes->own.push_back(box_at(in_slice));
            continue;
        }
        // The cell's width shared among its characters, in its direction.
        const std::string_view inside(shown_.text.data() + cell->begin, cell->end - cell->begin);
        const int count = std::max(1, a11y::count_characters(inside));
        const int index = a11y::count_characters(inside.substr(0, in_slice - cell->begin));
        const float share = (cell->right - cell->left) / static_cast<float>(count);
        const float near = static_cast<float>(index) * share;
        const float left = cell->right_to_left ? cell->right - near - share : cell->left + near;
        boxes->own.push_back({origin.x + left, origin.y, share, height});
    }
    boxes->count = boxes->first + static_cast<int>(boxes->own.size()) +
                   a11y::count_characters(all.substr(std::min<std::size_t>(shown_.slice_end, all.size())));
    return boxes;
}

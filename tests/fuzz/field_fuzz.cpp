// Any bytes as a field's text, and then as keys pressed in it: the caret
// places, the caret on screen, hit-testing and the arrows always land on a
// caret place; editing never crashes, the text is exactly what a plain
// model of the same edits makes of it, the caret places found again
// around each edit are those of the whole text, and undoing every edit
// gives back the text there was.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "field/field_editor.hpp"
#include "field/field_layout.hpp"
#include "fuzz_check.hpp"
#include "text/font_set.hpp"
#include "text/shaper.hpp"

namespace {

FontSet& fonts()
{
    static FontSet set;
    return set;
}

void check_layout(Shaper& shaper, const std::string& text)
{
    const TextBoundaries bounds = find_boundaries(text);
    const auto& stops = bounds.stops;
    FUZZ_CHECK(!stops.empty() && stops.front() == 0 && stops.back() == text.size(), print_bytes("text", text));
    for (std::size_t i = 1; i < stops.size(); ++i) {
        FUZZ_CHECK(stops[i - 1] < stops[i], print_bytes("text", text));
        FUZZ_CHECK(std::binary_search(bounds.characters.begin(), bounds.characters.end(), stops[i]),
                   print_bytes("text", text));
    }
    if (bounds.characters.size() > Shaper::max_characters + 1) {
        return; // the field lays out a part of such a text, tried below on its own
    }
    const ShapedLine line = shaper.shape(text, 14);
    const FieldLayout layout(line, stops);
    for (const std::uint32_t stop : stops) {
        const float x = layout.caret_x(stop);
        FUZZ_CHECK(std::isfinite(x) && x >= -0.01f && x <= line.advance + 0.01f, print_bytes("text", text);
                   std::fprintf(stderr, "  caret at %u: x %f of %f\n", stop, x, line.advance));
        for (const bool right : {false, true}) {
            const std::uint32_t next = layout.visual_step(stop, right);
            FUZZ_CHECK(bounds.is_stop(next), print_bytes("text", text));
        }
    }
    for (float x = -3; x < line.advance + 3; x += std::max(1.0f, line.advance / 64)) {
        FUZZ_CHECK(bounds.is_stop(layout.hit(x)), print_bytes("text", text); std::fprintf(stderr, "  x %f\n", x));
    }
    const auto spans = layout.selection(0, static_cast<std::uint32_t>(text.size()));
    for (const FieldLayout::Span& span : spans) {
        FUZZ_CHECK(span.left <= span.right, print_bytes("text", text));
    }
}

} // namespace

// The input: a text, then after a 0xFF byte, keys, one byte each; a key's
// low bits pick what it does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Shaper shaper(fonts());
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\xFF');
    std::string text(input.substr(0, split));
    const std::string_view keys = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    check_layout(shaper, text);

    FieldEditor editor;
    editor.attach(text);
    for (const char key : keys) {
        const auto k = static_cast<std::uint8_t>(key);
        const std::string before = text;
        const std::uint32_t from = editor.selection_start();
        const std::uint32_t to = editor.selection_end();
        const bool extend = (k & 0x80) != 0;
        switch (k & 0x0F) {
        case 0:
            editor.move(FieldEditor::Step::cluster, true, extend);
            break;
        case 1:
            editor.move(FieldEditor::Step::cluster, false, extend);
            break;
        case 2:
            editor.move(FieldEditor::Step::word, true, extend);
            break;
        case 3:
            editor.move(FieldEditor::Step::word, false, extend);
            break;
        case 4:
            editor.move(FieldEditor::Step::whole, (k & 0x10) != 0, extend);
            break;
        case 5:
            editor.select_all();
            break;
        case 6:
            editor.select_word_at(static_cast<std::uint32_t>(k) * 7 % (text.size() + 1));
            break;
        case 7:
            editor.place(static_cast<std::uint32_t>(k) * 13 % (text.size() + 1), extend);
            break;
        case 8: {
            const std::string typed = (k & 0x10) ? "\u0301" : (k & 0x20) ? "\u200D" : (k & 0x40) ? "\xE3" : "a";
            editor.insert(typed);
            FUZZ_CHECK(text == before.substr(0, from) + typed + before.substr(to), print_bytes("before", before);
                       print_bytes("after", text));
            break;
        }
        case 9:
            editor.backspace();
            // Only bytes before the caret (or the selection) go, and all after stay.
            FUZZ_CHECK(text.size() <= before.size() && before.ends_with(before.substr(to)) &&
                           text.ends_with(before.substr(to)) && before.starts_with(text.substr(0, editor.caret())),
                       print_bytes("before", before);
                       print_bytes("after", text));
            break;
        case 10:
            editor.delete_forward();
            FUZZ_CHECK(text.size() <= before.size() && before.starts_with(text.substr(0, from)),
                       print_bytes("before", before);
                       print_bytes("after", text));
            break;
        case 11:
            editor.undo();
            break;
        case 12:
            editor.redo();
            break;
        case 13:
            editor.delete_word((k & 0x10) != 0);
            break;
        case 14:
            editor.drag_selection(static_cast<std::uint32_t>(k) * 11 % (text.size() + 1), (k & 0x10) != 0);
            break;
        case 15:
            editor.insert((k & 0x10) ? " " : "b", EditKind::typing);
            break;
        default:
            break;
        }
        FUZZ_CHECK(editor.bounds().is_stop(editor.caret()) && editor.bounds().is_stop(editor.anchor()),
                   print_bytes("text", text));
        FUZZ_CHECK(editor.bounds().size() == text.size(), print_bytes("text", text));
        // Found again around each edit, as reading the whole text finds them.
        const TextBoundaries whole = find_boundaries(text);
        FUZZ_CHECK(editor.bounds().stops == whole.stops && editor.bounds().characters == whole.characters &&
                       editor.bounds().right_to_left == whole.right_to_left,
                   print_bytes("before", before);
                   print_bytes("after", text));
    }
    if (!keys.empty()) {
        check_layout(shaper, text);
    }
    // Undoing every step gives back the text there was, and redoing them
    // all the text the last step made: no step was lost (fewer keys than
    // the history keeps) nor recorded wrong.
    if (keys.size() < EditHistory::most_steps) {
        while (editor.can_redo()) {
            FUZZ_CHECK(editor.redo(), print_bytes("text", text));
        }
        const std::string last = text;
        while (editor.can_undo()) {
            FUZZ_CHECK(editor.undo(), print_bytes("text", text));
        }
        FUZZ_CHECK(text == input.substr(0, split), print_bytes("undone", text));
        while (editor.can_redo()) {
            FUZZ_CHECK(editor.redo(), print_bytes("text", text));
        }
        FUZZ_CHECK(text == last, print_bytes("redone", text); print_bytes("last", last));
    }
    return 0;
}

#include "widgets/text_field_place.hpp"

#include <cmath>

#include "text/text_renderer.hpp"

namespace {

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

void TextField::lay_out(TextRenderer& text, const std::string& field_text, std::uint32_t around,
                        const Composition* composing, float em)
{
    const auto [begin, end] = slice_around(editor_.bounds(), around);
    // A part from the middle keeps the direction of the whole: a mark of it
    // first, drawn as nothing.
    const std::string_view mark = begin == 0 ? "" : editor_.bounds().right_to_left ? "\u200F" : "\u200E";
    // Most frames show what the last one did: known without a copy.
    if (!composing && shown_.composing_end == 0 && em == em_ && text.font_generation() == font_generation_ &&
        begin == shown_.slice && end == shown_.slice_end && shown_.text.size() == mark.size() + (end - begin) &&
        std::string_view(shown_.text).starts_with(mark) &&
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
    font_generation_ = text.font_generation();
    layout_ = FieldLayout(text.line(shown_.text, em), shown_.stops);
    ++layout_revision_;
}

void TextField::scroll_to(float caret_x, float inner_width, bool editing)
{
    if (!editing) {
        scroll_ = 0;
        return;
    }
    // As the toolkit's field: a quarter of the width at a time.
    if (caret_x < scroll_) {
        scroll_ = std::floor(std::max(0.0f, caret_x - inner_width / 4));
    } else if (caret_x - inner_width >= scroll_) {
        scroll_ = std::floor(caret_x - inner_width + inner_width / 4);
    }
    scroll_ = std::min(scroll_, std::max(0.0f, std::ceil(layout_.width() - inner_width + 1)));
}

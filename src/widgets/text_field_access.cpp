#include "widgets/text_field_place.hpp"

#include "access/text_units.hpp"
#include "utf8/utf8_step.hpp"

// What assistive technology is told. Each part is worked out again only
// when what it follows from changed: each reads the whole title, which may
// be a mebibyte.
void TextField::tell(const std::string& text, ImVec2 origin, float height)
{
    const Told told{.text_revision = editor_.revision(),
                    .caret = editor_.caret(),
                    .anchor = editor_.anchor(),
                    .layout_revision = layout_revision_,
                    .x = origin.x,
                    .y = origin.y,
                    .height = height};
    if (told.text_revision != told_.text_revision) {
        drawn_.text = text;
    }
    if (told.text_revision != told_.text_revision || told.caret != told_.caret || told.anchor != told_.anchor) {
        const std::string_view all(text);
        drawn_.caret = a11y::count_characters(all.substr(0, told.caret));
        const int anchor =
            told.anchor == told.caret ? drawn_.caret : a11y::count_characters(all.substr(0, told.anchor));
        drawn_.selection_start = std::min(drawn_.caret, anchor);
        drawn_.selection_end = std::max(drawn_.caret, anchor);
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
    // The characters that start in the part, as the access layer reads them.
    std::size_t at = utf8_boundary_from(text, shown_.slice);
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

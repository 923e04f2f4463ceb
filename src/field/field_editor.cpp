#include "field/field_editor.hpp"

#include <algorithm>

void FieldEditor::attach(std::string& text)
{
    text_ = &text;
    if (text != analysed_) {
        analyse();
    }
}

void FieldEditor::analyse()
{
    analysed_ = *text_;
    bounds_ = find_boundaries(analysed_);
    keep_on_stops();
    ++revision_;
}

void FieldEditor::changed(std::uint32_t from, std::uint32_t removed, std::uint32_t inserted)
{
    analysed_.replace(from, removed, text(), from, inserted);
    update_boundaries(analysed_, bounds_, from, removed, inserted);
    keep_on_stops();
    ++revision_;
}

void FieldEditor::keep_on_stops()
{
    caret_ = bounds_.stop_at_or_before(std::min<std::uint32_t>(caret_, bounds_.size()));
    anchor_ = bounds_.stop_at_or_before(std::min<std::uint32_t>(anchor_, bounds_.size()));
}

std::string FieldEditor::selected() const
{
    return analysed_.substr(selection_start(), selection_end() - selection_start());
}

void FieldEditor::place(std::uint32_t at, bool extend)
{
    caret_ = bounds_.stop_at_or_before(std::min(at, bounds_.size()));
    if (!extend) {
        anchor_ = caret_;
    }
}

void FieldEditor::move(Step step, bool forward, bool extend)
{
    if (has_selection() && !extend && step == Step::cluster) {
        // As in any desktop field: the arrow lands on the selection's edge.
        place(forward ? selection_end() : selection_start());
        return;
    }
    std::uint32_t to = 0;
    switch (step) {
    case Step::cluster:
        to = forward ? bounds_.next_stop(caret_) : bounds_.previous_stop(caret_);
        break;
    case Step::word:
        find_words(analysed_, bounds_);
        to = forward ? bounds_.next_word_end(caret_) : bounds_.previous_word_start(caret_);
        break;
    case Step::whole:
        to = forward ? bounds_.size() : 0;
        break;
    }
    place(to, extend);
}

void FieldEditor::select_all()
{
    anchor_ = 0;
    caret_ = bounds_.size();
}

void FieldEditor::select_word_at(std::uint32_t at)
{
    find_words(analysed_, bounds_);
    const auto [begin, end] = bounds_.word_around(bounds_.stop_at_or_before(at));
    anchor_ = begin;
    caret_ = end;
}

void FieldEditor::delete_selection()
{
    if (!has_selection()) {
        return;
    }
    const std::uint32_t from = selection_start();
    const std::uint32_t removed = selection_end() - from;
    text().erase(from, removed);
    caret_ = anchor_ = from;
    changed(from, removed, 0);
}

void FieldEditor::insert(std::string_view bytes)
{
    // In one step: bytes that are not UTF-8 on either side of a selection
    // may make one character once it is gone, and the new text still goes
    // exactly where the selection was.
    const std::uint32_t from = selection_start();
    const std::uint32_t removed = selection_end() - from;
    const auto inserted = static_cast<std::uint32_t>(bytes.size());
    text().replace(from, removed, bytes);
    changed(from, removed, inserted);
    const std::uint32_t after = from + inserted;
    // After what was inserted; should it join what follows into one cluster,
    // after that cluster.
    caret_ = anchor_ = bounds_.stop_at_or_after(after);
}

void FieldEditor::backspace()
{
    if (has_selection()) {
        delete_selection();
        return;
    }
    if (caret_ == 0) {
        return;
    }
    const std::uint32_t from = backspace_start(analysed_, bounds_, caret_);
    const std::uint32_t removed = caret_ - from;
    text().erase(from, removed);
    caret_ = anchor_ = from;
    changed(from, removed, 0);
}

void FieldEditor::delete_forward()
{
    if (has_selection()) {
        delete_selection();
        return;
    }
    const std::uint32_t to = bounds_.next_stop(caret_);
    text().erase(caret_, to - caret_);
    changed(caret_, to - caret_, 0);
}

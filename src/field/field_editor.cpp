#include "field/field_editor.hpp"

#include <algorithm>
#include <tuple>

namespace {

// What changed from `before` to `after`: the bytes between what they start
// and end with alike.
TextChange difference(std::string_view before, std::string_view after)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    const std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin());
    const std::size_t suffix = static_cast<std::size_t>(
        std::mismatch(before.rbegin(), before.rbegin() + (shorter - prefix), after.rbegin()).first - before.rbegin());
    TextChange change;
    change.at = static_cast<std::uint32_t>(prefix);
    change.removed = before.substr(prefix, before.size() - prefix - suffix);
    change.inserted = after.substr(prefix, after.size() - prefix - suffix);
    return change;
}

} // namespace

void FieldEditor::attach(std::string& text)
{
    const bool first = text_ == nullptr;
    text_ = &text;
    if (text == analysed_) {
        return;
    }
    if (first) {
        analyse();
        return;
    }
    // Changed under the editor: a step like any other, so that the history
    // still fits the text and Undo takes this change back too.
    TextChange change = difference(analysed_, text);
    change.before = selection();
    analyse();
    record(std::move(change), EditKind::alone);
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

TextChange FieldEditor::replace(std::uint32_t from, std::uint32_t removed, std::string_view bytes)
{
    TextChange change{from, text().substr(from, removed), std::string(bytes), selection(), {}};
    text().replace(from, removed, change.inserted);
    changed(from, removed, static_cast<std::uint32_t>(change.inserted.size()));
    return change;
}

void FieldEditor::record(TextChange change, EditKind kind)
{
    change.after = selection();
    history_.record(std::move(change), kind);
}

void FieldEditor::place(std::uint32_t at, bool extend)
{
    caret_ = bounds_.stop_at_or_before(std::min(at, bounds_.size()));
    if (!extend) {
        anchor_ = caret_;
    }
    moved();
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
    moved();
}

std::pair<std::uint32_t, std::uint32_t> FieldEditor::word_at(std::uint32_t at)
{
    find_words(analysed_, bounds_);
    return bounds_.word_around(bounds_.stop_at_or_before(std::min(at, bounds_.size())));
}

void FieldEditor::select_word_at(std::uint32_t at)
{
    std::tie(anchor_, caret_) = word_at(at);
    moved();
}

void FieldEditor::select_words(std::pair<std::uint32_t, std::uint32_t> word, std::uint32_t at)
{
    const auto [begin, end] = word_at(at);
    at = bounds_.stop_at_or_before(std::min(at, bounds_.size()));
    if (at < word.first) {
        anchor_ = word.second;
        caret_ = begin;
    } else if (at > word.second) {
        anchor_ = word.first;
        caret_ = begin == at ? at : end; // a word only touched at its start is not taken
    } else {
        anchor_ = word.first;
        caret_ = word.second;
    }
    moved();
}

void FieldEditor::delete_range(std::uint32_t from, std::uint32_t to, EditKind kind)
{
    TextChange change = replace(from, to - from, {});
    caret_ = anchor_ = from;
    keep_on_stops();
    record(std::move(change), kind);
}

void FieldEditor::delete_selection()
{
    if (has_selection()) {
        delete_range(selection_start(), selection_end(), EditKind::alone);
    }
}

void FieldEditor::insert(std::string_view bytes, EditKind kind)
{
    // In one step: bytes that are not UTF-8 on either side of a selection
    // may make one character once it is gone, and the new text still goes
    // exactly where the selection was.
    const std::uint32_t from = selection_start();
    const std::uint32_t removed = selection_end() - from;
    if (bytes.empty() && removed == 0) {
        return;
    }
    TextChange change = replace(from, removed, bytes);
    // After what was inserted; should it join what follows into one cluster,
    // after that cluster.
    caret_ = anchor_ = bounds_.stop_at_or_after(from + static_cast<std::uint32_t>(change.inserted.size()));
    record(std::move(change), kind);
}

void FieldEditor::erase(std::uint32_t from, std::uint32_t to)
{
    from = bounds_.stop_at_or_before(std::min(from, bounds_.size()));
    to = bounds_.stop_at_or_after(std::min(to, bounds_.size()));
    if (from < to) {
        delete_range(from, to, EditKind::alone);
    }
}

void FieldEditor::insert_at(std::uint32_t at, std::string_view bytes)
{
    if (bytes.empty()) {
        return;
    }
    caret_ = anchor_ = bounds_.stop_at_or_before(std::min(at, bounds_.size()));
    insert(bytes);
}

bool FieldEditor::drag_selection(std::uint32_t at, bool copy)
{
    at = bounds_.stop_at_or_before(std::min(at, bounds_.size()));
    const std::uint32_t start = selection_start();
    const std::uint32_t end = selection_end();
    if (start == end || (at > start && at < end) || (!copy && (at == start || at == end))) {
        return false;
    }
    const std::string dragged = analysed_.substr(start, end - start);
    const auto length = static_cast<std::uint32_t>(dragged.size());
    // A move is one change of the stretch from where the text was to where
    // it goes, so that it is one step of the history.
    TextChange change;
    std::uint32_t lands = at;
    if (copy) {
        change = replace(at, 0, dragged);
    } else if (at < start) {
        change = replace(at, end - at, dragged + analysed_.substr(at, start - at));
    } else {
        change = replace(start, at - start, analysed_.substr(end, at - end) + dragged);
        lands = at - length;
    }
    anchor_ = lands;
    caret_ = lands + length;
    keep_on_stops();
    record(std::move(change), EditKind::alone);
    return true;
}

void FieldEditor::backspace()
{
    if (has_selection()) {
        delete_selection();
    } else if (caret_ > 0) {
        delete_range(backspace_start(analysed_, bounds_, caret_), caret_, EditKind::backspace);
    }
}

void FieldEditor::delete_forward()
{
    if (has_selection()) {
        delete_selection();
    } else if (const std::uint32_t to = bounds_.next_stop(caret_); to > caret_) {
        delete_range(caret_, to, EditKind::delete_key);
    }
}

void FieldEditor::delete_word(bool forward)
{
    if (has_selection()) {
        delete_selection();
        return;
    }
    find_words(analysed_, bounds_);
    const std::uint32_t to = forward ? bounds_.next_word_end(caret_) : bounds_.previous_word_start(caret_);
    if (to != caret_) {
        delete_range(std::min(to, caret_), std::max(to, caret_), EditKind::alone);
    }
}

bool FieldEditor::undo()
{
    const TextChange* step = history_.undo();
    return step != nullptr && restore(step->at, step->inserted, step->removed, step->before);
}

bool FieldEditor::redo()
{
    const TextChange* step = history_.redo();
    return step != nullptr && restore(step->at, step->removed, step->inserted, step->after);
}

bool FieldEditor::restore(std::uint32_t at, const std::string& now, const std::string& then, Selection selection)
{
    // Every change is recorded, so the text holds what the step says; a
    // history that does not fit it is dropped rather than trusted.
    if (at > text().size() || text().compare(at, now.size(), now) != 0) {
        history_.clear();
        return false;
    }
    text().replace(at, now.size(), then);
    changed(at, static_cast<std::uint32_t>(now.size()), static_cast<std::uint32_t>(then.size()));
    caret_ = selection.caret;
    anchor_ = selection.anchor;
    keep_on_stops();
    return true;
}

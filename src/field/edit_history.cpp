#include "field/edit_history.hpp"

#include <unicode/uchar.h>

#include <string_view>

#include "text/utf8.hpp"

namespace {

// Past this, a run of keys starts a new step: a held key joins its text to
// the step's a key at a time, and the step stays cheap to grow.
constexpr std::size_t longest_run = 4096;

std::size_t size_of(const TextChange& change)
{
    return change.removed.size() + change.inserted.size();
}

// Where a text has spaces (Unicode's White_Space), as a run of keys is
// broken at them.
struct Spaces {
    bool first = false;
    bool last = false;
    bool any = false;
    bool all = true;
};

Spaces spaces_in(std::string_view text)
{
    DecodedText decoded;
    decode_utf8(text, std::string_view::npos, decoded);
    Spaces spaces;
    for (std::size_t i = 0; i < decoded.characters.size(); ++i) {
        const bool space = u_isUWhiteSpace(static_cast<UChar32>(decoded.characters[i]));
        spaces.first = i == 0 ? space : spaces.first;
        spaces.last = space;
        spaces.any = spaces.any || space;
        spaces.all = spaces.all && space;
    }
    return spaces;
}

} // namespace

void EditHistory::record(TextChange change, EditKind kind)
{
    drop_redo();
    const std::size_t bytes = size_of(change);
    if (sealed_ || done_.empty() || !join(done_.back(), change, kind)) {
        done_.push_back({std::move(change), kind});
    }
    sealed_ = false;
    bytes_ += bytes;
    while (done_.size() > most_steps || (bytes_ > most_bytes && done_.size() > 1)) {
        bytes_ -= size_of(done_.front().change);
        done_.pop_front();
    }
}

// Runs as GTK's text history joins them: contiguous keys of one kind, with
// the caret where the last left it; a space after a word starts a new step
// for typing (spaces after spaces, and the word after them, go on), and
// for Delete.
bool EditHistory::join(Step& last, TextChange& change, EditKind kind)
{
    TextChange& step = last.change;
    if (kind != last.kind || kind == EditKind::alone || step.after != change.before ||
        size_of(step) + size_of(change) > longest_run) {
        return false;
    }
    switch (kind) {
    case EditKind::typing: {
        if (!change.removed.empty() || change.at != step.at + step.inserted.size()) {
            return false;
        }
        const Spaces typed = spaces_in(change.inserted);
        if (typed.first && !(typed.all && spaces_in(step.inserted).last)) {
            return false;
        }
        step.inserted += change.inserted;
        break;
    }
    case EditKind::backspace:
        if (!change.inserted.empty() || change.at + change.removed.size() != step.at) {
            return false;
        }
        step.removed.insert(0, change.removed);
        step.at = change.at;
        break;
    case EditKind::delete_key:
        if (!change.inserted.empty() || change.at != step.at ||
            (spaces_in(change.removed).any && !spaces_in(step.removed).all)) {
            return false;
        }
        step.removed += change.removed;
        break;
    case EditKind::alone:
        return false;
    }
    step.after = change.after;
    return true;
}

const TextChange* EditHistory::undo()
{
    if (done_.empty()) {
        return nullptr;
    }
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    sealed_ = true;
    return &undone_.back().change;
}

const TextChange* EditHistory::redo()
{
    if (undone_.empty()) {
        return nullptr;
    }
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    sealed_ = true;
    return &done_.back().change;
}

void EditHistory::clear()
{
    done_.clear();
    undone_.clear();
    bytes_ = 0;
    sealed_ = true;
}

void EditHistory::drop_redo()
{
    for (const Step& step : undone_) {
        bytes_ -= size_of(step.change);
    }
    undone_.clear();
}

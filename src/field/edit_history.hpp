#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The caret and the other end of the selection, in bytes.
struct Selection {
    std::uint32_t caret = 0;
    std::uint32_t anchor = 0;
    bool operator==(const Selection&) const = default;
};

// One change of a field's text: the bytes `removed` at `at` became the bytes
// `inserted`, and the caret and selection went from `before` to `after`.
struct TextChange {
    std::uint32_t at = 0;
    std::string removed;
    std::string inserted;
    Selection before;
    Selection after;
};

// How an edit joins the step before it, as GTK's fields group them.
enum class EditKind {
    alone,      // a step of its own: a paste, a cut, a deletion of a selection or a word, a drop, a commit
    typing,     // a run of typed characters is one step, broken where a space starts a word
    backspace,  // a run of Backspace is one step
    delete_key, // a run of Delete is one step, broken at a space
};

// What Undo and Redo take back and bring again: the field's changes, a run
// of keys being one step. Bounded: the oldest steps go once there are more
// than `most_steps`, or once the steps hold more than `most_bytes` of text
// between them (the newest step stays, however large, so that one huge
// paste can still be taken back).
class EditHistory {
  public:
    static constexpr std::size_t most_steps = 200;
    static constexpr std::size_t most_bytes = std::size_t{4} << 20;

    // A change just made. It joins the last step when it goes on the same
    // run with nothing in between; either way, nothing is left to redo.
    void record(TextChange change, EditKind kind);
    // Something other than an edit moved the caret or the selection: the
    // next edit starts a step of its own.
    void seal() { sealed_ = true; }

    // The step to take back (moved to those to redo), or the one to bring
    // again (moved back); null when there is none.
    const TextChange* undo();
    const TextChange* redo();
    bool can_undo() const { return !done_.empty(); }
    bool can_redo() const { return !undone_.empty(); }
    void clear();

    std::size_t steps() const { return done_.size() + undone_.size(); }
    std::size_t bytes() const { return bytes_; } // the text the steps hold

  private:
    struct Step {
        TextChange change;
        EditKind kind = EditKind::alone;
    };
    bool join(Step& last, TextChange& change, EditKind kind);
    void drop_redo();

    std::deque<Step> done_;
    std::vector<Step> undone_; // the next to redo last
    std::size_t bytes_ = 0;
    bool sealed_ = true;
};

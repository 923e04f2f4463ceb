#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "field/edit_history.hpp"
#include "field/text_boundaries.hpp"

// A one-line text being edited: the caret, the selection and every edit a
// key makes, on the text's bytes in logical order, with the history Undo
// and Redo go through. The text is the caller's; it may change under the
// editor (a screen reader sets it): attach catches up with it, and the
// change becomes a step of the history like any other. Free of any toolkit.
class FieldEditor {
  public:
    enum class Step { cluster, word, whole };

    // The text to edit from now on; the caret stays where it was, moved
    // back to a caret place if the text changed under it.
    void attach(std::string& text);

    std::uint32_t caret() const { return caret_; }
    std::uint32_t anchor() const { return anchor_; } // the selection's other end
    bool has_selection() const { return caret_ != anchor_; }
    std::uint32_t selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::uint32_t selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
    Selection selection() const { return {caret_, anchor_}; }
    std::string selected() const;
    const TextBoundaries& bounds() const { return bounds_; }
    // Counts the changes to the text the editor has seen, its own or not.
    std::uint64_t revision() const { return revision_; }

    // Puts the caret at the caret place nearest `at`; with `extend`, the
    // selection grows or shrinks to it.
    void place(std::uint32_t at, bool extend = false);
    // Moves one step towards the text's end (`forward`) or its start.
    void move(Step step, bool forward, bool extend);
    void select_all();
    void select_word_at(std::uint32_t at);
    // The word (or the stretch between words) at `at`, as a double click
    // selects it.
    std::pair<std::uint32_t, std::uint32_t> word_at(std::uint32_t at);
    // A drag after a double click on `word`: the selection grows from that
    // word by whole words to `at`, either way.
    void select_words(std::pair<std::uint32_t, std::uint32_t> word, std::uint32_t at);

    // Each replaces the selection, or works at the caret. `kind` says how
    // the edit joins the one before it in the history.
    void insert(std::string_view bytes, EditKind kind = EditKind::alone);
    void backspace();
    void delete_forward();
    void delete_selection();
    // Control+Backspace and Control+Delete: from the caret to the start of
    // the word before it, or to the end of the word after it.
    void delete_word(bool forward);
    // Deletes the bytes [from, to), widened to whole clusters (an input
    // method deleting around the caret); the caret goes where they were.
    void erase(std::uint32_t from, std::uint32_t to);
    // Inserts `bytes` at `at` (a middle click, a drop) leaving the selection
    // be, and puts the caret after them.
    void insert_at(std::uint32_t at, std::string_view bytes);
    // The selection dragged to `at`: moved there, or copied; it stays
    // selected in its new place. False when there is nothing to move (no
    // selection, or `at` inside it).
    bool drag_selection(std::uint32_t at, bool copy);

    // Takes back the last step, or brings back the last step taken back,
    // with the caret and selection it had. False when there is none.
    bool undo();
    bool redo();
    bool can_undo() const { return history_.can_undo(); }
    bool can_redo() const { return history_.can_redo(); }
    const EditHistory& history() const { return history_; }

  private:
    // The whole text read anew (it changed under the editor), or only
    // around one change the editor made itself.
    void analyse();
    void changed(std::uint32_t from, std::uint32_t removed, std::uint32_t inserted);
    void keep_on_stops();
    // Replaces the bytes [from, from + removed) by `bytes`; the change, to
    // be recorded once the caret is where the edit leaves it.
    TextChange replace(std::uint32_t from, std::uint32_t removed, std::string_view bytes);
    void record(TextChange change, EditKind kind);
    void delete_range(std::uint32_t from, std::uint32_t to, EditKind kind);
    // Puts `then` where the text holds `now` at `at`, as a step of the
    // history says, and the selection the step had.
    bool restore(std::uint32_t at, const std::string& now, const std::string& then, Selection selection);
    void moved() { history_.seal(); }
    std::string& text() { return *text_; }

    std::string* text_ = nullptr;
    std::string analysed_; // the text the boundaries are of
    TextBoundaries bounds_{{0}, {0}, {}};
    std::uint32_t caret_ = 0;
    std::uint32_t anchor_ = 0;
    std::uint64_t revision_ = 0;
    EditHistory history_;
};

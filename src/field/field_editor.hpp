#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "field/text_boundaries.hpp"

// A one-line text being edited: the caret, the selection and every edit a
// key makes, on the text's bytes in logical order. The text is the
// caller's; it may change under the editor (a screen reader sets it), and
// each call first catches up with it. Free of any toolkit.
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

    // Each replaces the selection, or works at the caret.
    void insert(std::string_view bytes);
    void backspace();
    void delete_forward();
    void delete_selection();

  private:
    // The whole text read anew (it changed under the editor), or only
    // around one change the editor made itself.
    void analyse();
    void changed(std::uint32_t from, std::uint32_t removed, std::uint32_t inserted);
    void keep_on_stops();
    std::string& text() { return *text_; }

    std::string* text_ = nullptr;
    std::string analysed_; // the text the boundaries are of
    TextBoundaries bounds_{{0}, {0}, {}};
    std::uint32_t caret_ = 0;
    std::uint32_t anchor_ = 0;
    std::uint64_t revision_ = 0;
};

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "task/task.hpp"

// Where the open tasks sit in the store, kept from frame to frame, so that
// listing them with done tasks hidden costs the rows on screen and not a
// pass over every task. The store has no counter or index of its own, so
// this follows it from the outside: tasks only ever get appended, and only
// the list marks them done, which it reports here.
class OpenTasks {
  public:
    // Catches up with `tasks`: looks only at the ones appended since the
    // last call, unless the store changed in a way appending cannot explain
    // (its buffer moved, or it shrank); then it reads every task again.
    void follow(const std::vector<Task>& tasks);

    // The next follow() reads every task again.
    void forget() { seen_data_ = nullptr; }

    // The list has just marked tasks[index] done.
    void mark_done(std::size_t index);

    // The open task after the open tasks[index] in the store, or else the one
    // before it: the row the keyboard moves to when that one is marked done.
    std::optional<std::size_t> next_to(std::size_t index) const;

    std::size_t size() const { return open_.size(); }

    // Index in the store of the row-th open task.
    std::size_t operator[](std::size_t row) const { return open_[row]; }

  private:
    std::vector<std::size_t> open_; // ascending
    std::size_t seen_ = 0;
    // A moved buffer is a reallocation or a different store: either way
    // one pass now costs no more than the move itself did.
    const Task* seen_data_ = nullptr;
};

#pragma once

#include "app/open_tasks.hpp"

struct Ui;
class AccessFrame;

// The stored tasks below the form, each open one with its "✅" button. Only
// the rows in view are laid out; the others just take their place, so the
// list scrolls as if every row were there.
class TaskList {
  public:
    void show(const Ui& ui, AccessFrame& access);

    // Lays out every row instead: the plain reference that the clipped list
    // must look like and beat (the benchmarks and tests compare the two).
    bool lay_out_every_row = false;

  private:
    OpenTasks open_;
    // The height of a row and the scroll when last drawn: when the desktop's
    // font changes the height, the list is scrolled to keep the same row at
    // its top, in the same frame.
    float row_height_ = 0;
    float scroll_ = 0;
};

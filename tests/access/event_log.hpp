#pragma once

// Hears the ATK signals the AT-SPI bridge would, through the same global
// listeners it registers, and writes each down as a line:
//   "children-changed:add Tasks 3 Task 7, due 5/3/2025"
//   "state-change:focused=1 Day", "focus Day", "name Hide done"
//   "text-insert Day 0 5", "text-remove Title 2 l", "caret Day 1", "create Chorely"
//   "selection Title 2 5 llo" (the selection read as it is told), "selection Title none"

#include <atk/atk.h>

#include <string>
#include <vector>

class EventLog {
  public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> lines;

    // The place of the first line equal to `line`, or -1.
    int find(const std::string& line) const;
    std::vector<std::string> take();

  private:
    std::vector<guint> listeners_;
    guint focus_tracker_ = 0;
};

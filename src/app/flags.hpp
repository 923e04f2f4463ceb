#pragma once

#include <atomic>

// Only the user-interface thread touches these, so relaxed loads and stores
// are all the ordering they need.

// True while the last press of Add had a date that did not read.
inline std::atomic<bool> SHOW_ERROR{false};

// True while done tasks are listed.
inline std::atomic<bool> SHOW_DONE{false};

#pragma once

#include <atomic>

// The form's two process-wide flags, beside the store: the model sets the
// error, the interface reads both. Only the user-interface thread touches
// them, so relaxed loads and stores are all the ordering they need.

// True while the last press of Add had a date that did not read.
inline std::atomic<bool> SHOW_ERROR{false};

// True while done tasks are listed.
inline std::atomic<bool> SHOW_DONE{false};

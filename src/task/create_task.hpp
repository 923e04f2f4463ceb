#pragma once

#include <string>

#include "app/set_date.hpp"

// Stores a new task from what was typed, or sets SHOW_ERROR and stores
// nothing when a date text does not read. Both arguments are copies.
void create_task(std::string title_task, SetDate deadline_task);

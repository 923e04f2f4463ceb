#pragma once

#include <string>

#include "task/date_texts.hpp"

// Stores a new task from what was typed, or sets SHOW_ERROR and stores
// nothing when a date text does not read. Both arguments are copies.
void create_task(std::string title_task, DateTexts deadline_task);

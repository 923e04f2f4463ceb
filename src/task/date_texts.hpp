#pragma once

#include <string>

// A due date as typed: day, month and year, each UTF-8 text exactly as it
// stands in its field. Read into numbers only when a task is created.
struct DateTexts {
    std::string dd;
    std::string mm;
    std::string yyyy;
};

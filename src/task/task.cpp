/*
 * Writes a due date as text, its narrow integers promoted to int so they print as digits.
 */
#include "task/task.hpp"

std::string format_date(const Date& date)
{
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

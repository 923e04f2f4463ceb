#pragma once

#include <cstdint>
#include <string>

// A due date is three plain numbers as the user typed them: no calendar rule
// applies, so day 0 or month 13 are valid values.
struct Date {
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint16_t year = 0;

    bool operator==(const Date&) const = default;
};

struct Task {
    std::uint64_t id = 0;
    bool done = false;
    std::string title;
    Date deadline;

    bool operator==(const Task&) const = default;
};

// "5/3/2025": decimal, day first, no leading zeros, no sign.
std::string format_date(const Date& date);

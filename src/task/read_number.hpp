#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a date text typed by a person: surrounding Unicode white space is
// ignored, then one optional '+' and one or more ASCII digits must remain.
// Values above `max` are rejected (never wrapped), however long the text.
// Text that is not valid UTF-8 next to the number is rejected, not skipped.
std::optional<std::uint64_t> read_number(std::string_view text, std::uint64_t max);

/*
 * Checks read_number against a table of texts, each with the largest value allowed and the number
 * or rejection it must give. Each row runs as a test of its own, so one failing text does not hide
 * the others.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "task/read_number.hpp"

namespace {

struct Case {
    // A std::string carries its length, so a row can hold a NUL byte: the last one is '7' and NUL,
    // two bytes, and must not read as a plain 7.
    std::string text;
    std::uint64_t max;
    std::optional<std::uint64_t> expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failure would show the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << "'" << c.text << "' max " << c.max;
}

class ReadNumber : public ::testing::TestWithParam<Case> {};

TEST_P(ReadNumber, ReadsOrRejects)
{
    EXPECT_EQ(read_number(GetParam().text, GetParam().max), GetParam().expected);
}

constexpr std::uint64_t u8 = 255;
constexpr std::uint64_t u16 = 65535;
// Becomes an empty optional in a row, which keeps a rejected text apart from one that reads as 0.
const std::nullopt_t rejected = std::nullopt;

// 18446744073709551616 is 2^64, which wraps to 0 in 64 bits; it is tried with u16 too, since a
// wrapped 0 would pass that limit. The 200 zeros before a 7 show that the length of a text alone
// must not reject it. Literals such as "\xA0" "7" are split because a hex escape takes in every
// hex digit after it, and would swallow the 7.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber,
                         ::testing::Values(
                             // Plain numbers and the limits of each width.
                             Case{"7", u8, 7}, Case{"0", u8, 0}, Case{"255", u8, 255}, Case{"256", u8, rejected},
                             Case{"65535", u16, 65535}, Case{"65536", u16, rejected}, Case{"0099", u16, 99},
                             Case{"007", u8, 7}, Case{std::string(200, '0') + "7", u8, 7},
                             Case{"99999999999999999999", u16, rejected}, Case{"18446744073709551616", u16, rejected},
                             Case{"18446744073709551615", UINT64_MAX, UINT64_MAX},
                             Case{"18446744073709551616", UINT64_MAX, rejected},
                             // Signs: one plus only.
                             Case{"+7", u8, 7}, Case{"+", u8, rejected}, Case{"-", u8, rejected},
                             Case{"-1", u8, rejected}, Case{"-0", u8, rejected}, Case{"++7", u8, rejected},
                             Case{"+-7", u8, rejected}, Case{"7+", u8, rejected}, Case{"+ 7", u8, rejected},
                             // White space around is dropped, inside is not.
                             Case{" 7 ", u8, 7}, Case{"\t\n7\r\v\f", u8, 7}, Case{"1 2", u8, rejected},
                             Case{"", u8, rejected}, Case{"   ", u8, rejected}, Case{"\u00A07\u3000", u8, 7},
                             Case{"\u20287\u2029", u8, 7}, Case{"\u16807\u205F", u8, 7},
                             Case{"\u2000\u200A7\u202F", u8, 7}, Case{"\u00857", u8, 7}, Case{"1\u00A02", u8, rejected},
                             // Characters that look like space or digits but are not.
                             Case{"\u200B7", u8, rejected}, // zero width space has no White_Space property
                             Case{"\uFEFF7", u8, rejected}, // nor has the byte order mark
                             Case{"\u0667", u8, rejected},  // Arabic-Indic seven
                             Case{"\uFF17", u8, rejected},  // fullwidth seven
                             Case{"7.0", u8, rejected}, Case{"7a", u8, rejected}, Case{"0x7", u8, rejected},
                             Case{"1e2", u8, rejected},
                             // Bytes that are not UTF-8 are never skipped as if they were space.
                             Case{"\xA0"
                                  "7",
                                  u8, rejected},
                             Case{"7\xC2", u8, rejected},
                             Case{"\xC2\x20"
                                  "7",
                                  u8, rejected},
                             Case{"\xE3\x80"
                                  "7",
                                  u8, rejected},
                             Case{"\xC0\xA0"
                                  "7",
                                  u8, rejected},
                             Case{std::string("7\0", 2), u8, rejected}));

} // namespace

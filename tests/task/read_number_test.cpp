#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/reference_reading.hpp"
#include "task/read_number.hpp"

namespace {

struct Case {
    std::string text;
    std::uint64_t max;
    std::optional<std::uint64_t> expected;
};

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
const std::nullopt_t rejected = std::nullopt;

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

std::string utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Every character of Unicode, and every pair of bytes, next to a number: the
// white space set and the UTF-8 checks agree with the reference reading
// (tests/fuzz) everywhere, not only where a fuzzer happened to look.
TEST(ReadNumberAgreesWithTheReference, ForEveryCharacterAroundANumber)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue; // not characters; their bytes are among the ill-formed ones below
        }
        const std::string s = utf8(c);
        for (const std::string& text : {s + "7", "7" + s}) {
            ASSERT_EQ(read_number(text, u8), reference::read(text, u8)) << "U+" << std::hex << std::uint32_t(c);
        }
    }
}

TEST(ReadNumberAgreesWithTheReference, ForEveryPairOfBytesAroundANumber)
{
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            for (const std::string& text : {pair + "7", "7" + pair}) {
                ASSERT_EQ(read_number(text, u8), reference::read(text, u8)) << std::hex << first << " " << second;
            }
        }
    }
}

} // namespace

/*
 * Runs one table of well-formed and broken UTF-8 through forward steps, backward steps and a
 * boundary search from every byte offset, and holds each to the same list of character starts. The
 * decoder and the accessibility count are then held to that list's length, so an offset or count
 * means the same in all of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/text_units.hpp"
#include "text/utf8.hpp"
#include "utf8/utf8_step.hpp"

namespace {

// Texts with the bytes where each character starts, as stepping from the
// start finds them: one U+FFFD for each maximal invalid part.
struct Stepped {
    const char* what;
    std::string text;
    std::vector<std::size_t> starts;
};

// E2 82 could begin a real character, so a cut there is one part of two bytes. ED cannot be
// followed by A0, so in ED A0 80 each byte stands alone.
const Stepped texts[] = {
    {"ASCII", "ab", {0, 1}},
    {"every length", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", {0, 1, 3, 6}},
    {"stray continuation bytes", "a\x80\x80z", {0, 1, 2, 3}},
    {"a cut sequence, then ASCII", "\xe2\x82z", {0, 2}},
    {"a cut sequence at the end", "a\xf0\x9f\x98", {0, 1}},
    {"an overlong form", "\xc0\x80z", {0, 1, 2}},
    {"an encoded surrogate", "\xed\xa0\x80", {0, 1, 2}},
    {"past U+10FFFF", "\xf4\x90\x80\x80", {0, 1, 2, 3}},
};

TEST(Utf8Step, EveryWayOfSteppingFindsTheSameCharacters)
{
    for (const Stepped& each : texts) {
        std::vector<std::size_t> forward;
        for (std::size_t at = 0; at < each.text.size(); at = utf8_step(each.text, at).next) {
            forward.push_back(at);
        }
        EXPECT_EQ(forward, each.starts) << each.what;

        std::vector<std::size_t> backward;
        // Starts at the end of the text, and inserts at the front so the list comes out ascending.
        for (std::size_t at = each.text.size(); at > 0; at = utf8_step_back(each.text, at)) {
            backward.insert(backward.begin(), utf8_step_back(each.text, at));
        }
        EXPECT_EQ(backward, each.starts) << each.what;

        // Offsets inside a character count too: in "every length" byte 2 gives 3, and bytes 7 to
        // 10 give the text's size, 10.
        for (std::size_t at = 0; at <= each.text.size(); ++at) {
            std::size_t next = each.text.size();
            for (const std::size_t start : each.starts) {
                if (start >= at) {
                    next = start;
                    break;
                }
            }
            EXPECT_EQ(utf8_boundary_from(each.text, at), next) << each.what << " from byte " << at;
        }

        // The field, the shaper and assistive technology count alike.
        DecodedText decoded;
        decode_utf8(each.text, std::string::npos, decoded);
        EXPECT_EQ(decoded.characters.size(), each.starts.size()) << each.what;
        EXPECT_EQ(a11y::count_characters(each.text), static_cast<int>(each.starts.size())) << each.what;
    }
}

} // namespace

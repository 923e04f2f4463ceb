#pragma once

#include <string_view>

#include "text/shaped_line.hpp"

// True when `line`, shaped from `utf8`, looks unlike the same characters
// set one after another from left to right, as a plain text field draws
// them: some of it runs right to left, characters join or combine into fewer
// glyphs (conjuncts, emoji sequences, invisible joiners and selectors), or
// its script moves marks around its letters.
bool needs_shaping(const ShapedLine& line, std::string_view utf8);

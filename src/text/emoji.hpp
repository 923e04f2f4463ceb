#pragma once

#include <cstdint>
#include <span>

// Marks the characters that belong to an emoji shown as a picture: one with
// emoji presentation by default (🍎, ✅) unless U+FE0E asks for text, any
// emoji followed by U+FE0F, a skin tone or tags, a keycap (1️⃣), a flag (a
// pair of regional indicators), and whole ZWJ sequences (👨‍👩‍👧). These go
// to the colour font as one run, so its ligatures make one glyph of each.
// Everything else (a plain ☺, digits, #) is text.
void mark_emoji(std::span<const char32_t> text, std::span<std::uint8_t> emoji);

#pragma once

#include <span>
#include <string>

// The bytes of a font file, mapped read-only and kept for the life of the
// process. The atlas reads them again on every rebuild, and a mapping costs
// only the pages FreeType touches: a 20 MB CJK collection is never read whole.
// Empty when the file cannot be opened.
std::span<const unsigned char> mapped_font_file(const std::string& path);

#pragma once

#include <string>
#include <vector>

// What an input method is composing at the caret, before it commits it.
// The commit itself arrives as typed text.
struct Composition {
    std::string text; // UTF-8; empty while nothing is being composed
    int cursor = 0;   // the input method's own cursor, a byte offset into text
    // Bytes of text the input method marks (the part being converted, the
    // candidate chosen), drawn as selected; the whole is underlined.
    struct Marked {
        int begin = 0;
        int end = 0;
        bool operator==(const Marked&) const = default;
    };
    std::vector<Marked> marked{};

    bool open() const { return !text.empty(); }
    bool operator==(const Composition&) const = default;
};

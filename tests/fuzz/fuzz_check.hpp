/*
 * Gives the fuzz targets one way to stop on a broken expectation: FUZZ_CHECK prints the condition,
 * runs the caller's own reporting statements, such as a call to print_bytes, and aborts.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A disagreement is a finding like a crash: say what differed, on which
// bytes, and abort so libFuzzer keeps the input.
inline void print_bytes(const char* name, std::string_view bytes)
{
    std::fprintf(stderr, "  %s (%zu bytes): \"", name, bytes.size());
    // As unsigned char, bytes from 0x80 up stay positive even where char is signed, so 0xE9 prints
    // as \xE9. substr stops at the end of a shorter text.
    for (unsigned char byte : bytes.substr(0, 200)) {
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputs(bytes.size() > 200 ? "\"...\n" : "\"\n", stderr);
}

// The reporting code is variadic so that it may hold commas outside parentheses; it runs only on
// failure.
#define FUZZ_CHECK(condition, ...)                                                                                     \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed: %s\n", #condition);                                                    \
            __VA_ARGS__;                                                                                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

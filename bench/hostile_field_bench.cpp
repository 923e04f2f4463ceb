// The frames a person causes in the title field with hostile text on the
// clipboard, key to draw list (the toolkit's NewFrame, the form's update and
// Render, and the interface fonts rebuilt when pasted text needs glyphs, as
// the window does before a frame; no OpenGL):
//   paste      the frame in which Ctrl+V lands in the empty field
//   after      the frame after it (Ctrl+V released, new glyphs' atlas rebuilt)
//   caret      Left, Right, Home and End (each pressed and released)
//   word       Ctrl+Left and Ctrl+Right (each pressed and released)
//   typed      a character typed at the end and at the start
//   backspace  Backspace at the end and at the start (taking the typed one)
//   idle       a frame with nothing changing
// Each case is pasted in a fresh window `rounds` times; the table gives the
// worst frame of each kind (wall clock, and the thread's CPU time, which a
// shared machine disturbs less) and the median of all the case's frames.
// Target: no frame over 50 ms. Every round checks that the field holds the
// paste byte for byte, before and after the edits.
// Run in Release: bench/run_field.sh. Arguments: [rounds [part of a case's name]].
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "access/tree.hpp"
#include "field_form.hpp"

namespace {

constexpr std::size_t mebibyte = 1 << 20;

struct Case {
    const char* name;
    std::string text;
};

std::string utf8(char32_t c)
{
    char bytes[5] = {};
    ImTextCharToUtf8(bytes, static_cast<unsigned>(c));
    return bytes;
}

// `piece` over and over up to `bytes` bytes, or to `characters` characters
// (counting each byte that is not a character's continuation).
std::string repeat_to(const std::string& piece, std::size_t bytes, std::size_t characters = SIZE_MAX)
{
    std::string out;
    std::size_t counted = 0;
    while (out.size() < bytes && counted < characters) {
        for (const char byte : piece) {
            if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
                if (counted == characters || out.size() >= bytes) {
                    return out;
                }
                ++counted;
            }
            out += byte;
        }
    }
    return out;
}

std::vector<Case> hostile_cases()
{
    // Bytes other programs' clipboards may hold: stray continuation bytes,
    // sequences cut short, overlong forms, surrogates, beyond U+10FFFF, bytes
    // never in UTF-8, between letters of both directions.
    const std::string broken = "a\x80\xBF"
                               "b\xF0\x9F\x98"
                               "c\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFE\xFF\xC2"
                               "\u05E9\u0627\xE3\x80";
    // Embeddings, overrides and isolates opened and never closed.
    const std::string unbalanced = "\u202B\u05E9\u05DC\u05D5\u05DD \u202Eabc \u2066\u0627\u0644\u0639\u0631\u0628"
                                   "\u064A\u0629 12 \u202A\u2067x\u202D\u2068\u05D0 ";
    const std::string mixed = "Buy flour \u05E9\u05DC\u05D5\u05DD \u0627\u0634\u062A\u0631\u064A "
                              "\u0928\u092E\u0938\u094D\u0924\u0947 \u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 "
                              "\u4F60\u597D \u3053\u3093\u306B\u3061\u306F \u0391\u03B8\u03AE\u03BD\u03B1 "
                              "\u041C\u043E\u0441\u043A\u0432\u0430 42 \U0001F34E \U0001F468\u200D\U0001F469"
                              "\u200D\U0001F467 \U0001F1EB\U0001F1F7 \U0001F44D\U0001F3FD ";
    return {
        {"invalid UTF-8 (100,000 bytes)", repeat_to(broken, 100000)},
        {"lone ZWJ", utf8(0x200D)},
        {"a + U+0301 to 1 MiB", repeat_to("a\u0301", mebibyte)},
        {"one base, 1 MiB of U+0301", repeat_to("a\u0301", 3) + repeat_to("\u0301", mebibyte - 3)},
        {"unbalanced bidi (100,000 chars)", repeat_to(unbalanced, SIZE_MAX, 100000)},
        {"mixed scripts (100,000 chars)", repeat_to(mixed, SIZE_MAX, 100000)},
    };
}

enum Kind { paste, after, caret, word, typed, backspace, idle, kinds };
const char* const kind_names[kinds] = {"paste", "after", "caret", "word", "typed", "backspace", "idle"};

struct Times {
    double wall_ms = 0;
    double cpu_ms = 0;
};

double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Recorder {
  public:
    void time(Kind kind, const std::function<void()>& frame)
    {
        const auto wall_start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_ms();
        frame();
        const double cpu = thread_cpu_ms() - cpu_start;
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
        Times& worst = worst_[kind];
        worst.wall_ms = std::max(worst.wall_ms, wall);
        worst.cpu_ms = std::max(worst.cpu_ms, cpu);
        all_wall_.push_back(wall);
    }

    const Times& worst(Kind kind) const { return worst_[kind]; }
    double worst_wall() const { return *std::max_element(all_wall_.begin(), all_wall_.end()); }
    double median_wall() const
    {
        std::vector<double> sorted = all_wall_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

  private:
    Times worst_[kinds];
    std::vector<double> all_wall_;
};

void expect_kept(const FieldForm& form, const std::string& text, const char* when, const Case& hostile)
{
    if (form.app_.title != text) {
        std::fprintf(stderr, "%s: the field lost bytes %s (%zu of %zu kept)\n", hostile.name, when,
                     form.app_.title.size(), text.size());
        std::exit(1);
    }
}

void press(Recorder& recorder, FieldForm& form, ImGuiKey key, Kind kind, bool ctrl = false)
{
    recorder.time(kind, [&] { form.key_down(key, ctrl); });
    recorder.time(kind, [&] { form.key_up(key); });
}

void one_round(Recorder& recorder, const Case& hostile, bool screen_reader)
{
    a11y::Tree tree;
    FieldForm form("");
    if (screen_reader) {
        form.app_.access.attach(&tree);
    }
    form.clipboard() = hostile.text;
    recorder.time(paste, [&] { form.key_down(ImGuiKey_V, true); });
    recorder.time(after, [&] { form.key_up(ImGuiKey_V); });
    expect_kept(form, hostile.text, "in the paste", hostile);

    for (const ImGuiKey key : {ImGuiKey_LeftArrow, ImGuiKey_RightArrow, ImGuiKey_Home, ImGuiKey_End}) {
        press(recorder, form, key, caret);
    }
    press(recorder, form, ImGuiKey_LeftArrow, word, true);
    press(recorder, form, ImGuiKey_RightArrow, word, true);
    press(recorder, form, ImGuiKey_End, caret);
    recorder.time(typed, [&] { form.type('x'); });
    press(recorder, form, ImGuiKey_Backspace, backspace);
    expect_kept(form, hostile.text, "after typing at the end and taking it back", hostile);
    // Not checked: a character typed before a joiner or a mark makes one
    // cluster with it, and Backspace takes that cluster whole.
    press(recorder, form, ImGuiKey_Home, caret);
    recorder.time(typed, [&] { form.type('x'); });
    press(recorder, form, ImGuiKey_Backspace, backspace);
    for (int i = 0; i < 10; ++i) {
        recorder.time(idle, [&] { form.draw(); });
    }
}

void report(const Case& hostile, const Recorder& recorder)
{
    std::printf("%-32s", hostile.name);
    for (int kind = 0; kind < kinds; ++kind) {
        const Times& times = recorder.worst(static_cast<Kind>(kind));
        std::printf(" %6.2f (%6.2f)", times.wall_ms, times.cpu_ms);
    }
    std::printf(" %9.2f %9.3f\n", recorder.worst_wall(), recorder.median_wall());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : ""; // cases whose name holds this
    std::printf("Worst frame of each kind in ms, wall clock (thread CPU), over %d rounds; median of all frames.\n",
                rounds);
    std::printf("%-32s", "case");
    for (const char* name : kind_names) {
        std::printf(" %15s", name);
    }
    std::printf(" %9s %9s\n", "worst", "median");
    double worst = 0;
    for (const bool screen_reader : {false, true}) {
        if (screen_reader) {
            std::printf("With a screen reader: the accessible tree attached, each frame recorded and published.\n");
        }
        for (const Case& hostile : hostile_cases()) {
            if (std::string(hostile.name).find(only) == std::string::npos) {
                continue;
            }
            Recorder recorder;
            for (int round = 0; round < rounds; ++round) {
                one_round(recorder, hostile, screen_reader);
            }
            report(hostile, recorder);
            worst = std::max(worst, recorder.worst_wall());
        }
    }
    std::printf("Worst frame of all: %.2f ms (target 50 ms)\n", worst);
}

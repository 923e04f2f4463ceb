// What the title field's undo history holds at the worst: a mebibyte pasted
// over the whole title a thousand times (each paste one step, holding the
// mebibyte it replaced and its own), then Ctrl+Z a thousand times. Prints the
// process's resident memory (and its peak) before, after the pastes and
// after the undos, and what the history holds, against its cap. Each frame
// is the window's own, without OpenGL.
// Run in Release: bench/run_field.sh. Argument: [pastes] (1000 unless given).
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "field_form.hpp"

namespace {

// VmRSS and VmHWM from /proc/self/status, in MiB.
struct Resident {
    double now = 0;
    double peak = 0;
};

Resident resident()
{
    Resident memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            memory.now = std::atof(line.c_str() + 6) / 1024;
        } else if (line.starts_with("VmHWM:")) {
            memory.peak = std::atof(line.c_str() + 6) / 1024;
        }
    }
    return memory;
}

void report(const char* when, const FieldForm& form)
{
    const Resident memory = resident();
    const EditHistory& history = form.app_.title_field.editor().history();
    std::printf("%-26s resident %7.1f MiB (peak %7.1f MiB); history: %3zu steps, %5.1f MiB\n", when, memory.now,
                memory.peak, history.steps(), static_cast<double>(history.bytes()) / (1 << 20));
}

} // namespace

int main(int argc, char** argv)
{
    const int pastes = argc > 1 ? std::atoi(argv[1]) : 1000;
    FieldForm form("");
    report("before", form);
    for (int i = 0; i < pastes; ++i) {
        // Each paste another mebibyte, so that no two are alike.
        form.clipboard().assign(1 << 20, static_cast<char>('a' + i % 26));
        form.clipboard()[0] = static_cast<char>('0' + i % 10);
        form.press(ImGuiKey_A, true);
        form.press(ImGuiKey_V, true);
    }
    report("after the pastes", form);
    for (int i = 0; i < pastes; ++i) {
        form.press(ImGuiKey_Z, true);
    }
    report("after as many undos", form);
    const std::size_t kept = form.app_.title_field.editor().history().steps();
    std::printf("history cap: %zu steps, %.0f MiB of text (the newest step kept whatever its size); "
                "the title after the undos: %zu bytes\n",
                EditHistory::most_steps, static_cast<double>(EditHistory::most_bytes) / (1 << 20),
                form.app_.title.size());
    return kept <= EditHistory::most_steps ? 0 : 1;
}

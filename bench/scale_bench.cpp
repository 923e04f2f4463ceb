// How the store and the window scale with the number of tasks. Every name
// ends with the task count, so scripts can read the figures:
//   find_id/N, create_task/N                    the store, N tasks stored
//   add_task_growing/N                           an addition that finds the store full
//   open_tasks_rebuild/N                         the list reading the whole store
//   frame/<clipped|full>/<kind>/N                one whole headless frame
//   frame/clipped_toolkit_titles/shown/N         the same with titles drawn
//                                                by the toolkit, unshaped
// where "full" lays out every row (the reference the clipped list must beat)
// and <kind> is
//   shown      one task in ten done, done tasks listed
//   hidden     one task in ten done, done tasks not listed
//   half_done  every other task done, done tasks not listed
// Frames are measured with the list scrolled to its end.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "app/chorely.hpp"
#include "app/open_tasks.hpp"
#include "headless_frame.hpp"
#include "storage/create_task.hpp"
#include "storage/flags.hpp"
#include "storage/task_storage.hpp"

namespace {

// Titles in the scripts people write them in, so that the rows in view need
// every kind of shaping: right to left, joined, conjuncts, marks, emoji
// sequences.
const std::string mixed_scripts[] = {
    "Buy milk",
    "שלום עולם",
    "اشتر الحليب",
    "नमस्ते दुनिया",
    "สวัสดีครับ",
    "牛乳を買う",
    "Family 👨‍👩‍👧 dinner 🇫🇷",
};

// Fills STORAGE with `count` tasks, every `done_every`-th one done (0: none),
// as create_task would have: ids in order, a short title in one of the
// scripts above, a date.
void fill_store(std::size_t count, std::size_t done_every)
{
    // Filling a million tasks takes longer than many measurements, and
    // benchmarks of one size follow each other: keep the store when it fits.
    static std::size_t filled_count = SIZE_MAX;
    static std::size_t filled_done_every = SIZE_MAX;
    auto storage = STORAGE.lock();
    if (count == filled_count && done_every == filled_done_every && storage->tasks.size() == count) {
        return;
    }
    *storage = TaskStorage{};
    for (std::size_t i = 0; i < count; ++i) {
        const bool done = done_every != 0 && i % done_every == 0;
        const std::string& script = mixed_scripts[i % std::size(mixed_scripts)];
        storage->add_task(Task{i, done, script + " " + std::to_string(i % 1000), {5, 3, 2025}});
    }
    filled_count = count;
    filled_done_every = done_every;
}

void find_id(benchmark::State& state, std::size_t count)
{
    fill_store(count, 0);
    auto storage = STORAGE.lock();
    for (auto _ : state) {
        benchmark::DoNotOptimize(storage->find_id());
    }
}

void create_task_at(benchmark::State& state, std::size_t count)
{
    fill_store(count, 0);
    const std::string title = "Buy milk";
    const DateTexts date{"5", "3", "2025"};
    for (auto _ : state) {
        create_task(title, date);
        state.PauseTiming();
        STORAGE.lock()->tasks.pop_back(); // stay at `count` tasks
        state.ResumeTiming();
    }
}

// The one addition in a while that finds the store full: the whole store
// moves to a buffer twice as large, which the system must first map in.
void add_task_growing(benchmark::State& state, std::size_t count)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto storage = std::make_unique<TaskStorage>();
        storage->tasks.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            storage->add_task(Task{i, false, "Task " + std::to_string(i % 1000), {5, 3, 2025}});
        }
        state.ResumeTiming();
        storage->add_task(Task{count, false, "Buy milk", {5, 3, 2025}});
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
}

// The one pass the list makes when it cannot follow the store by its
// appends alone: its first frame, and whenever the store's buffer moves.
void open_tasks_rebuild(benchmark::State& state, std::size_t count)
{
    fill_store(count, 2);
    auto storage = STORAGE.lock();
    OpenTasks open;
    for (auto _ : state) {
        open.forget();
        open.follow(storage->tasks);
        benchmark::DoNotOptimize(open.size());
    }
}

struct FrameKind {
    const char* name;
    bool show_done;
    std::size_t done_every;
};

const FrameKind frame_kinds[] = {{"shown", true, 10}, {"hidden", false, 10}, {"half_done", false, 2}};

void frame(benchmark::State& state, std::size_t count, FrameKind kind, bool every_row, bool shaped_titles = true)
{
    // One window for all runs (building fonts is slow); it only remembers
    // its scroll position, which every run sets anew. A fresh application
    // each run, as the store may have been replaced behind its list.
    static HeadlessFrame shaped(true);
    static HeadlessFrame toolkit(false);
    HeadlessFrame& window = shaped_titles ? shaped : toolkit;
    Chorely app;
    fill_store(count, kind.done_every);
    SHOW_DONE.store(kind.show_done);
    app.list.lay_out_every_row = every_row;
    window.draw(app); // the list catches up with the store here, once
    window.scroll_list(app, -1e9f);
    for (auto _ : state) {
        window.draw(app);
    }
    // What a renderer would receive: equal for clipped and full frames.
    const ImDrawData& drawn = *ImGui::GetDrawData();
    state.counters["vertices"] = drawn.TotalVtxCount;
    int draw_calls = 0;
    for (int i = 0; i < drawn.CmdListsCount; ++i) {
        draw_calls += drawn.CmdLists[i]->CmdBuffer.Size;
    }
    state.counters["draw_calls"] = draw_calls;
}

void register_all()
{
    for (std::size_t count : {1'000, 10'000, 100'000, 1'000'000}) {
        benchmark::RegisterBenchmark(("find_id/" + std::to_string(count)).c_str(), find_id, count);
    }
    for (std::size_t count : {1'000, 10'000, 100'000, 1'000'000}) {
        benchmark::RegisterBenchmark(("create_task/" + std::to_string(count)).c_str(), create_task_at, count);
    }
    // Only where it hurts: smaller stores reuse memory freed by earlier
    // iterations, which a growing store never finds.
    const std::size_t full_store = std::size_t{1} << 20;
    benchmark::RegisterBenchmark(("add_task_growing/" + std::to_string(full_store)).c_str(), add_task_growing,
                                 full_store)
        ->Unit(benchmark::kMillisecond);
    for (std::size_t count : {10'000, 1'000'000}) {
        benchmark::RegisterBenchmark(("open_tasks_rebuild/" + std::to_string(count)).c_str(), open_tasks_rebuild,
                                     count);
    }
    for (bool every_row : {false, true}) {
        for (const FrameKind& kind : frame_kinds) {
            for (std::size_t count : {0, 100, 10'000, 1'000'000}) {
                const std::string name = std::string("frame/") + (every_row ? "full/" : "clipped/") + kind.name + "/" +
                                         std::to_string(count);
                benchmark::RegisterBenchmark(name.c_str(), frame, count, kind, every_row, true)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    // The same list with its titles drawn through the toolkit's fonts, as
    // before they were shaped: what shaping adds to a frame.
    for (std::size_t count : {100, 10'000, 1'000'000}) {
        const std::string name = "frame/clipped_toolkit_titles/shown/" + std::to_string(count);
        benchmark::RegisterBenchmark(name.c_str(), frame, count, frame_kinds[0], false, false)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

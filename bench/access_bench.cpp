// What the accessibility layer costs a frame: publishing a snapshot of the
// window with a million tasks listed, 30 rows of them in view, into the tree
// that holds the previous frame's. Names end with what changed:
//   publish/unchanged   the same frame again (the common case: nothing moved)
//   publish/scrolled    the list one row further on: a row out, a row in
//   publish/typing      a character more or less in the focused title field
// and whole headless frames of the window over the same million tasks,
//   frame/without_tree  nothing recorded (the window before this layer)
//   frame/with_tree     each widget recorded and the snapshot published
// Signals go to no listener here; with the AT-SPI bridge they reach its
// listeners, whose cost is the bridge's.

#include <benchmark/benchmark.h>

#include "access/tree.hpp"
#include "access/window_records.hpp"
#include "app/chorely.hpp"
#include "headless_frame.hpp"
#include "storage/task_storage.hpp"

namespace {

using namespace window_records;

constexpr int all_tasks = 1000000;
constexpr int in_view = 30;

Window typical(std::uint64_t first_row)
{
    Window w;
    w.rows = rows(first_row, in_view);
    w.first_position = static_cast<int>(first_row) + 1;
    w.all_rows = all_tasks;
    // Moved in: GCC 12 sees a false overlap in assigning a literal here.
    w.title = std::string("Buy milk");
    w.day = std::string("5");
    w.month = std::string("3");
    w.year = std::string("2025");
    w.focus = keys::title;
    w.caret = 8;
    return w;
}

// Publishes the two snapshots in turn, so each publish has one change to tell.
void publish_alternating(benchmark::State& state, const a11y::Snapshot& a, const a11y::Snapshot& b)
{
    a11y::Tree tree;
    tree.publish(a);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        tree.publish(flip ? b : a);
    }
    state.counters["records"] = static_cast<double>(a.records.size());
}

void publish_unchanged(benchmark::State& state)
{
    const a11y::Snapshot frame = snapshot(typical(500000));
    publish_alternating(state, frame, frame);
}
BENCHMARK(publish_unchanged)->Name("publish/unchanged");

void publish_scrolled(benchmark::State& state)
{
    publish_alternating(state, snapshot(typical(500000)), snapshot(typical(500001)));
}
BENCHMARK(publish_scrolled)->Name("publish/scrolled");

void publish_typing(benchmark::State& state)
{
    Window typed = typical(500000);
    typed.title += "!";
    typed.caret += 1;
    publish_alternating(state, snapshot(typical(500000)), snapshot(typed));
}
BENCHMARK(publish_typing)->Name("publish/typing");

void frame(benchmark::State& state, bool with_tree)
{
    static HeadlessFrame window;
    {
        auto storage = STORAGE.lock();
        if (storage->tasks.size() != all_tasks) {
            storage->tasks.clear();
            for (std::uint64_t id = 0; id < all_tasks; ++id) {
                storage->tasks.push_back({id, false, "Task " + std::to_string(id), {5, 3, 2025}});
            }
        }
    }
    a11y::Tree tree;
    Chorely app;
    if (with_tree) {
        app.access.attach(&tree);
    }
    window.draw(app);
    window.scroll_list(app, -20000); // into the middle of the list
    for (auto _ : state) {
        window.draw(app);
    }
    app.access.attach(nullptr);
}
BENCHMARK_CAPTURE(frame, without_tree, false)->Name("frame/without_tree")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frame, with_tree, true)->Name("frame/with_tree")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/open_tasks.hpp"

namespace {

std::vector<std::size_t> held(const OpenTasks& open)
{
    std::vector<std::size_t> indices;
    for (std::size_t row = 0; row < open.size(); ++row) {
        indices.push_back(open[row]);
    }
    return indices;
}

// The open tasks found the plain way, by reading them all.
std::vector<std::size_t> read_all(const std::vector<Task>& tasks)
{
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        if (!tasks[index].done) {
            indices.push_back(index);
        }
    }
    return indices;
}

// Every way the store can change between two frames, in random order: the
// indices must always equal a fresh reading of the store.
TEST(OpenTasks, AlwaysMatchesReadingEveryTask)
{
    std::mt19937 random(4);
    std::vector<Task> tasks;
    OpenTasks open;
    for (int step = 0; step < 5000; ++step) {
        const auto any_task = [&] { return std::uniform_int_distribution<std::size_t>(0, tasks.size() - 1)(random); };
        switch (random() % 10) {
        case 0:
        case 1:
        case 2: // added
        case 3:
            tasks.push_back(Task{tasks.size(), false, "open", {}});
            break;
        case 4: // added already done, as a test or a future import might
            tasks.push_back(Task{tasks.size(), true, "done", {}});
            break;
        case 5: // several added at once, within or beyond the capacity
            for (int i = 0; i < 40; ++i) {
                tasks.push_back(Task{tasks.size(), i % 4 == 0, "many", {}});
            }
            break;
        case 6:
        case 7: // marked by the list, done or not already
            if (!tasks.empty()) {
                const std::size_t index = any_task();
                tasks[index].done = true;
                open.mark_done(index);
            }
            break;
        case 8: // marked elsewhere, then said so
            if (!tasks.empty()) {
                tasks[any_task()].done = true;
                open.forget();
            }
            break;
        case 9: { // a different store, shorter or not
            std::vector<Task> other(tasks.begin(), tasks.begin() + static_cast<std::ptrdiff_t>(tasks.size() / 2));
            for (Task& task : other) {
                task.done = random() % 2 == 0;
            }
            tasks.swap(other);
            break;
        }
        }
        open.follow(tasks);
        ASSERT_EQ(held(open), read_all(tasks)) << "step " << step;
    }
}

} // namespace

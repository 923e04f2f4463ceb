#include "storage/task_storage.hpp"

#include <utility>

std::uint64_t TaskStorage::find_id() const
{
    // Among n tasks some id in 0..n is free, so ids above n can be ignored:
    // one pass marking the ids in that range finds the smallest free one.
    const std::size_t n = tasks.size();
    std::vector<bool> used(n + 1, false);
    for (const Task& task : tasks) {
        if (task.id <= n) {
            used[task.id] = true;
        }
    }
    std::uint64_t id = 0;
    while (used[id]) {
        ++id;
    }
    return id;
}

void TaskStorage::add_task(Task task)
{
    tasks.push_back(std::move(task));
}

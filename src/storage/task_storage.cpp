#include "storage/task_storage.hpp"

#include <bit>
#include <utility>

std::uint64_t TaskStorage::find_id() const
{
    // Among n tasks some id in 0..n is free, so ids above n can be ignored:
    // one pass marking the ids in that range finds the smallest free one.
    // The pass reads one id per task, so at a million tasks it is bound by
    // memory: plain 64-bit words keep the marking itself out of the way
    // (vector<bool> costs a proxy and a range check per bit).
    const std::size_t n = tasks.size();
    std::vector<std::uint64_t> used(n / 64 + 1, 0);
    for (const Task& task : tasks) {
        const std::uint64_t id = task.id;
        if (id <= n) {
            used[id / 64] |= std::uint64_t{1} << (id % 64);
        }
    }
    std::size_t word = 0;
    while (used[word] == ~std::uint64_t{0}) {
        ++word;
    }
    return word * 64 + static_cast<std::uint64_t>(std::countr_one(used[word]));
}

void TaskStorage::add_task(Task task)
{
    tasks.push_back(std::move(task));
}

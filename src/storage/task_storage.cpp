#include "storage/task_storage.hpp"

#include <algorithm>
#include <bit>
#include <utility>

std::uint64_t TaskStorage::find_id() const
{
    // Every id must be read once, so at a million tasks this is bound by
    // memory: keep the work per task down to a compare where possible.
    const std::size_t n = tasks.size();

    // Ids handed out here run 0, 1, 2, ... in order of addition; while they
    // do, n is the smallest free one and nothing needs marking.
    std::size_t in_order = 0;
    while (in_order < n && tasks[in_order].id == in_order) {
        ++in_order;
    }
    if (in_order == n) {
        return n;
    }

    // Otherwise: among n tasks some id in 0..n is free, so ids above n can
    // be ignored, and marking the ids in that range finds the smallest free
    // one. The pass goes on from where the run in order stopped: those ids
    // are marked whole words at a time. Plain 64-bit words, as vector<bool>
    // costs a proxy and a range check per bit.
    std::vector<std::uint64_t> used(n / 64 + 1, 0);
    std::fill_n(used.begin(), in_order / 64, ~std::uint64_t{0});
    used[in_order / 64] = (std::uint64_t{1} << (in_order % 64)) - 1;
    for (std::size_t index = in_order; index < n; ++index) {
        const std::uint64_t id = tasks[index].id;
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

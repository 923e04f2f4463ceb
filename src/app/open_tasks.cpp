/*
 * Keeps the indices of tasks not done in ascending order, which the binary searches rely on;
 * follow takes in appended tasks and must run before the other methods can know of them.
 */
#include "app/open_tasks.hpp"

#include <algorithm>

void OpenTasks::follow(const std::vector<Task>& tasks)
{
    if (tasks.data() != seen_data_ || tasks.size() < seen_) {
        // Not explained by appending: read every task again.
        open_.clear();
        seen_ = 0;
        seen_data_ = tasks.data();
    }
    for (std::size_t index = seen_; index < tasks.size(); ++index) {
        if (!tasks[index].done) {
            open_.push_back(index);
        }
    }
    seen_ = tasks.size();
}

void OpenTasks::mark_done(std::size_t index)
{
    const auto found = std::lower_bound(open_.begin(), open_.end(), index);
    if (found != open_.end() && *found == index) {
        open_.erase(found);
    }
}

// With 2, 5 and 9 open, 5 gives 9, 9 has none after it and gives 5, and 4 gives nothing.
std::optional<std::size_t> OpenTasks::next_to(std::size_t index) const
{
    const auto found = std::lower_bound(open_.begin(), open_.end(), index);
    if (found == open_.end() || *found != index) {
        return std::nullopt;
    }
    if (found + 1 != open_.end()) {
        return *(found + 1);
    }
    if (found != open_.begin()) {
        return *(found - 1);
    }
    return std::nullopt;
}

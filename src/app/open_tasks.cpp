#include "app/open_tasks.hpp"

#include <algorithm>

void OpenTasks::follow(const std::vector<Task>& tasks)
{
    if (tasks.data() != seen_data_ || tasks.size() < seen_) {
        rebuild(tasks);
        return;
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

void OpenTasks::rebuild(const std::vector<Task>& tasks)
{
    open_.clear();
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        if (!tasks[index].done) {
            open_.push_back(index);
        }
    }
    seen_ = tasks.size();
    seen_data_ = tasks.data();
}

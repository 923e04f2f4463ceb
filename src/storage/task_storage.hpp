#pragma once

#include <cstdint>
#include <vector>

#include "storage/locked.hpp"
#include "task/task.hpp"

// A task with a short title lives wholly inside its record (the title's text
// fits the string's own buffer), so this is all a task costs in the store.
static_assert(sizeof(Task) <= 64, "a stored task must fit in 64 bytes");

// Every task of the session, in the order added. Tasks are never removed,
// reordered or replaced; only their `done` flag may change.
struct TaskStorage {
    std::vector<Task> tasks;

    // The smallest id that no stored task has.
    std::uint64_t find_id() const;

    // Appends as is: the caller takes the id from find_id() under the same lock.
    void add_task(Task task);
};

// The one store of the process, reachable only through its lock.
inline Locked<TaskStorage> STORAGE;

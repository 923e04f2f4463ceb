#include "storage/create_task.hpp"

#include <cstdint>
#include <limits>
#include <utility>

#include "storage/flags.hpp"
#include "storage/task_storage.hpp"
#include "task/read_number.hpp"

void create_task(std::string title_task, DateTexts deadline_task)
{
    // Read in the order day, month, year and stop at the first bad one.
    const auto day = read_number(deadline_task.dd, std::numeric_limits<std::uint8_t>::max());
    const auto month = day ? read_number(deadline_task.mm, std::numeric_limits<std::uint8_t>::max()) : std::nullopt;
    const auto year = month ? read_number(deadline_task.yyyy, std::numeric_limits<std::uint16_t>::max()) : std::nullopt;
    if (!year) {
        SHOW_ERROR.store(true, std::memory_order_relaxed);
        return;
    }

    const Date deadline{static_cast<std::uint8_t>(*day), static_cast<std::uint8_t>(*month),
                        static_cast<std::uint16_t>(*year)};
    // find_id and add_task under one hold, so no other addition takes the id.
    auto storage = STORAGE.lock();
    storage->add_task(Task{storage->find_id(), false, std::move(title_task), deadline});
}

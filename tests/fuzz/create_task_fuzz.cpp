// Any title and date texts into create_task, on a store that may already
// hold tasks with gaps in their ids: afterwards exactly one task was
// appended as the reference reading says, or SHOW_ERROR is set and the
// store is unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "reference_reading.hpp"
#include "storage/create_task.hpp"
#include "storage/flags.hpp"
#include "storage/task_storage.hpp"

namespace {

void print_input(const std::string& title, const DateTexts& date)
{
    print_bytes("title", title);
    print_bytes("dd", date.dd);
    print_bytes("mm", date.mm);
    print_bytes("yyyy", date.yyyy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string title = input.ConsumeRandomLengthString();
    const DateTexts date{input.ConsumeRandomLengthString(), input.ConsumeRandomLengthString(),
                         input.ConsumeRandomLengthString()};

    // Whatever bytes are left become the ids of tasks already stored.
    std::vector<Task> before;
    std::set<std::uint64_t> ids;
    for (std::uint8_t byte : input.ConsumeRemainingBytes<std::uint8_t>()) {
        const std::uint64_t id = byte % 32u;
        before.push_back(Task{id, byte >= 128, "earlier", {1, 2, 3}});
        ids.insert(id);
    }
    STORAGE.lock()->tasks = before;
    SHOW_ERROR.store(false, std::memory_order_relaxed); // as the Add button does

    create_task(title, date);

    const auto day = reference::read(date.dd, 255);
    const auto month = reference::read(date.mm, 255);
    const auto year = reference::read(date.yyyy, 65535);
    const std::vector<Task> after = STORAGE.lock()->tasks;
    const bool error = SHOW_ERROR.load(std::memory_order_relaxed);
    if (day && month && year) {
        std::uint64_t next_id = 0;
        while (ids.count(next_id)) {
            ++next_id;
        }
        std::vector<Task> expected = before;
        expected.push_back(Task{
            next_id,
            false,
            title,
            {static_cast<std::uint8_t>(*day), static_cast<std::uint8_t>(*month), static_cast<std::uint16_t>(*year)}});
        FUZZ_CHECK(!error && after == expected, print_input(title, date); std::fprintf(
            stderr, "  should have stored id %llu with %llu/%llu/%llu; error %d, %zu tasks\n",
            static_cast<unsigned long long>(next_id), static_cast<unsigned long long>(*day),
            static_cast<unsigned long long>(*month), static_cast<unsigned long long>(*year), error, after.size()));
    } else {
        FUZZ_CHECK(error && after == before, print_input(title, date);
                   std::fprintf(stderr, "  should have been rejected; error %d, %zu tasks\n", error, after.size()));
    }
    return 0;
}

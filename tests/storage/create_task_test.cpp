/*
 * Drives create_task with the three date texts and checks what reaches the process-wide store and
 * error flag. Each test starts from an empty store and a cleared flag, so the first id given is 0.
 * Results are read back as a copy of the task list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/create_task.hpp"
#include "support/fresh_state.hpp"

namespace {

using CreateTask = FreshState;

std::vector<Task> stored()
{
    // The list is copied while the temporary guard holds the lock, which is free again before the
    // caller goes on to create_task.
    return STORAGE.lock()->tasks;
}

TEST_F(CreateTask, StoresTheTaskWithTheNextFreeId)
{
    create_task("Buy milk", DateTexts{"5", "3", "2025"});
    create_task("Buy milk", DateTexts{"5", "3", "2025"});
    // The title keeps its spaces, while the date parts may have spaces around them, a plus sign or
    // leading zeros: "0099" is year 99.
    create_task("  shop  ", DateTexts{" 7 ", "+3", "0099"});
    // Only the range of each number counts, not the calendar: day 0 and month 13 are stored.
    create_task("", DateTexts{"0", "13", "0"});

    EXPECT_FALSE(SHOW_ERROR.load());
    const std::vector<Task> expected = {
        {0, false, "Buy milk", {5, 3, 2025}},
        {1, false, "Buy milk", {5, 3, 2025}},
        {2, false, "  shop  ", {7, 3, 99}},
        {3, false, "", {0, 13, 0}},
    };
    EXPECT_EQ(stored(), expected);
}

TEST_F(CreateTask, RejectedDateSetsTheErrorAndStoresNothing)
{
    create_task("kept", DateTexts{"1", "1", "1"});
    const std::vector<Task> before = stored();
    // Day and month end at 255 and the year at 65535, so 256 and 65536 are each one too many.
    const DateTexts rejected[] = {
        {"", "3", "2025"},  {"256", "3", "2025"}, {"5", "256", "2025"}, {"5", "3", "65536"}, {"-1", "3", "2025"},
        {"5", "x", "2025"}, {"5", "3", ""},       {"1 2", "3", "2025"}, {"5", "3", "2 025"}, {"5", "3", "\xFF"},
    };
    for (const DateTexts& date : rejected) {
        // Cleared every round, or the first rejection would answer for the rest.
        SHOW_ERROR.store(false);
        create_task("lost", date);
        EXPECT_TRUE(SHOW_ERROR.load()) << date.dd << "|" << date.mm << "|" << date.yyyy;
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(CreateTask, LeavesTheErrorFlagAloneWhenTheDateReads)
{
    // The Add button clears the flag; create_task only ever raises it.
    SHOW_ERROR.store(true);
    create_task("t", DateTexts{"1", "2", "3"});
    EXPECT_TRUE(SHOW_ERROR.load());
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CreateTask, TakesTheSmallestFreeIdEvenWithAGap)
{
    {
        // The block frees the lock before create_task takes it on this same thread.
        auto storage = STORAGE.lock();
        storage->add_task(Task{0, false, "a", {}});
        storage->add_task(Task{2, false, "c", {}});
    }
    create_task("b", DateTexts{"1", "1", "1"});
    EXPECT_EQ(stored().back().id, 1u);
    create_task("d", DateTexts{"1", "1", "1"});
    EXPECT_EQ(stored().back().id, 3u);
}

} // namespace

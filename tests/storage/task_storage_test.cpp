/*
 * Checks how the store picks ids and keeps tasks, and that Locked hands one shared value to its
 * holders. find_id is tried on short lists written out by hand and on long runs with a single gap,
 * both through add_task, which takes whatever id it is given.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "storage/task_storage.hpp"

namespace {

TaskStorage with_ids(std::initializer_list<std::uint64_t> ids)
{
    TaskStorage storage;
    for (std::uint64_t id : ids) {
        storage.add_task(Task{id, false, "t" + std::to_string(id), {}});
    }
    return storage;
}

TEST(FindId, IsTheSmallestIdNotInUse)
{
    // The lists include unsorted ids, a duplicate and the largest id. With {0, UINT64_MAX, 1} the
    // answer is 2: the search is for the lowest gap, not one past the maximum.
    struct Case {
        std::initializer_list<std::uint64_t> ids;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{0}, 1},
        {{0, 2}, 1},
        {{2, 0}, 1},
        {{1}, 0},
        {{0, 1, 2}, 3},
        {{3, 2, 1, 0}, 4},
        {{5, 6, 7}, 0},
        {{0, 1, 1}, 2},
        {{UINT64_MAX}, 0},
        {{0, UINT64_MAX, 1}, 2},
    };
    for (const Case& c : cases) {
        const TaskStorage storage = with_ids(c.ids);
        EXPECT_EQ(storage.find_id(), c.expected) << "ids: " << ::testing::PrintToString(std::vector(c.ids));
    }
}

TEST(FindId, FindsTheOneGapOfALongRunOnEitherSideOfEvery64)
{
    for (bool ascending : {true, false}) {
        // The runs end just before, on and just after multiples of 64, where a search working in
        // blocks of 64 ids would change block.
        for (std::uint64_t last : {63u, 64u, 65u, 127u, 128u, 129u}) {
            // When the gap equals last, the ids 0 to last - 1 have no hole and the answer is the
            // one following them.
            for (std::uint64_t gap = 0; gap <= last; ++gap) {
                TaskStorage storage;
                for (std::uint64_t i = 0; i <= last; ++i) {
                    const std::uint64_t id = ascending ? i : last - i;
                    if (id != gap) {
                        storage.add_task(Task{id, false, "", {}});
                    }
                }
                // ASSERT ends the test at the first wrong gap instead of reporting hundreds of
                // them.
                ASSERT_EQ(storage.find_id(), gap)
                    << "ids 0.." << last << " but " << gap << (ascending ? ", ascending" : ", descending");
            }
        }
    }
}

TEST(AddTask, AppendsInOrderAndKeepsTheTaskWhole)
{
    TaskStorage storage;
    storage.add_task(Task{0, false, "A", {1, 2, 3}});
    storage.add_task(Task{1, true, "B", {4, 5, 6}});
    storage.add_task(Task{7, false, "", {}});
    ASSERT_EQ(storage.tasks.size(), 3u);
    EXPECT_EQ(storage.tasks[0], (Task{0, false, "A", {1, 2, 3}}));
    EXPECT_EQ(storage.tasks[1], (Task{1, true, "B", {4, 5, 6}}));
    EXPECT_EQ(storage.tasks[2], (Task{7, false, "", {}}));
}

TEST(Locked, GivesTheSameValueToEachHolderInTurn)
{
    Locked<TaskStorage> locked;
    // The temporary guard is gone at the semicolon, so the next lock on this thread can succeed.
    locked.lock()->add_task(Task{0, false, "x", {}});
    {
        auto guard = locked.lock();
        guard->tasks[0].done = true;
    }
    EXPECT_TRUE(locked.lock()->tasks[0].done);
}

} // namespace

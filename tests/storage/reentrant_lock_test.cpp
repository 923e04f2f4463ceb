// The one fault of the store's lock a change to the program could bring in:
// a second lock on the thread that already holds it, e.g. adding a task from
// inside the list while the list holds the store. std::mutex would hang the
// window without a word; debug builds stop with a message instead.
#include <gtest/gtest.h>

#include "storage/create_task.hpp"
#include "support/fresh_state.hpp"

namespace {

#ifndef NDEBUG
using ReentrantLockDeathTest = FreshState;

TEST_F(ReentrantLockDeathTest, AddingATaskWhileHoldingTheStoreStopsWithAMessage)
{
    EXPECT_DEATH(
        {
            auto storage = STORAGE.lock(); // as the list holds it while it draws
            create_task("t", DateTexts{"1", "2", "3"});
        },
        "TaskStorage.*this thread already holds the lock; taking it again would deadlock");
}
#endif

} // namespace

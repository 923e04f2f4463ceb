#pragma once

#include <gtest/gtest.h>

#include "storage/flags.hpp"
#include "storage/task_storage.hpp"

// The store and the flags are process-wide; every test starts as the program does.
inline void start_fresh()
{
    *STORAGE.lock() = TaskStorage{};
    SHOW_ERROR.store(false);
    SHOW_DONE.store(false);
}

class FreshState : public ::testing::Test {
  protected:
    void SetUp() override { start_fresh(); }
};

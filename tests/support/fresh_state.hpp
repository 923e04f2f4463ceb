#pragma once

#include <gtest/gtest.h>

#include "storage/flags.hpp"
#include "storage/task_storage.hpp"

// The store and the flags are process-wide; every test starts as the program does.
class FreshState : public ::testing::Test {
  protected:
    void SetUp() override
    {
        *STORAGE.lock() = TaskStorage{};
        SHOW_ERROR.store(false);
        SHOW_DONE.store(false);
    }
};

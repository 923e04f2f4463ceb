#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// A value that can only be reached while holding its own mutex: the only way
// in is lock(), which returns a guard that owns the lock for its scope.
template <class T> class Locked {
  public:
    class Guard {
      public:
        T& operator*() const { return *value_; }
        T* operator->() const { return value_; }

        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

        ~Guard()
        {
#ifndef NDEBUG
            owner_->holder_.store(std::thread::id(), std::memory_order_relaxed);
#endif
        }

      private:
        friend class Locked;
        explicit Guard(Locked& owner) : owner_(&owner), lock_(owner.mutex_), value_(&owner.value_)
        {
#ifndef NDEBUG
            owner_->holder_.store(std::this_thread::get_id(), std::memory_order_relaxed);
#endif
        }

        Locked* owner_;
        std::unique_lock<std::mutex> lock_;
        T* value_;
    };

    constexpr Locked() = default;

    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    [[nodiscard]] Guard lock()
    {
#ifndef NDEBUG
        // std::mutex would deadlock silently (or worse) on a second lock from
        // the same thread; in debug builds say so, naming the guarded type,
        // and stop at the culprit (abort leaves its stack in a core or debugger).
        if (holder_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
            std::fprintf(stderr, "%s: this thread already holds the lock; taking it again would deadlock\n",
                         __PRETTY_FUNCTION__);
            std::abort();
        }
#endif
        return Guard(*this);
    }

  private:
    std::mutex mutex_;
    T value_{};
#ifndef NDEBUG
    std::atomic<std::thread::id> holder_{};
#endif
};

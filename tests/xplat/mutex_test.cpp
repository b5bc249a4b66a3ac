/*
 * Checks that the lock nests on the thread holding it, that a timed wait for another thread's lock
 * gives up, and that a null handle counts as success.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "xplat/xplat_mutex.h"

namespace {

TEST(EffectLock, NestsOnTheHoldingThread) {
  XPlatMutex m = XPlatCreateMutex();
  ASSERT_TRUE(XPlatLockMutex(m, 0));
  ASSERT_TRUE(XPlatLockMutex(m, 1000));
  XPlatUnlockMutex(m);
  XPlatUnlockMutex(m);
  // Released fully: another thread gets it at once.
  bool taken = false;
  // Needs a second thread: the first could lock again even if one unlock had not counted.
  std::thread([&] {
    taken = XPlatLockMutex(m, 1000);
    if (taken) XPlatUnlockMutex(m);
  }).join();
  EXPECT_TRUE(taken);
  XPlatDeleteMutex(m);
}

// A wait that runs out reports false and leaves the lock with its holder.
TEST(EffectLock, TimedWaitRunsOutWithoutTakingTheLock) {
  XPlatMutex m = XPlatCreateMutex();
  std::atomic<bool> held{false}, release{false};
  std::thread holder([&] {
    XPlatLockMutex(m, 0);
    // Set only once the lock is taken, so the 20 ms wait below surely meets a held lock.
    held = true;
    while (!release) std::this_thread::yield();
    XPlatUnlockMutex(m);
  });
  while (!held) std::this_thread::yield();
  EXPECT_FALSE(XPlatLockMutex(m, 20));
  release = true;
  holder.join();
  EXPECT_TRUE(XPlatLockMutex(m, 1000));
  XPlatUnlockMutex(m);
  XPlatDeleteMutex(m);
}

TEST(EffectLock, NullHandleDoesNothingAndReportsSuccess) {
  EXPECT_TRUE(XPlatLockMutex(nullptr, 0));
  EXPECT_TRUE(XPlatLockMutex(nullptr, 5));
  XPlatUnlockMutex(nullptr);
  XPlatDeleteMutex(nullptr);
  // The guard's destructor must also cope with the null handle.
  XPlatLockGuard guard(nullptr, 10);
  EXPECT_TRUE(static_cast<bool>(guard));
}

}  // namespace

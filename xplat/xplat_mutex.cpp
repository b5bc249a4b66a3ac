#include "xplat/xplat_mutex.h"

#include <chrono>
#include <mutex>

namespace {
std::recursive_timed_mutex* asMutex(XPlatMutex handle) {
  return static_cast<std::recursive_timed_mutex*>(handle);
}
}  // namespace

XPlatMutex XPlatCreateMutex() { return new std::recursive_timed_mutex; }

bool XPlatLockMutex(XPlatMutex handle, long milliseconds) {
  if (!handle) return true;
  if (milliseconds <= 0) {
    asMutex(handle)->lock();
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  return asMutex(handle)->try_lock_until(deadline);
}

void XPlatUnlockMutex(XPlatMutex handle) {
  if (handle) asMutex(handle)->unlock();
}

void XPlatDeleteMutex(XPlatMutex handle) { delete asMutex(handle); }

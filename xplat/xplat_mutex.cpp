/*
 * Keeps a heap-allocated pthread mutex behind the opaque handle, from creation until the delete
 * call frees it.
 */
#include "xplat/xplat_mutex.h"

#include <pthread.h>
#include <time.h>

// A POSIX recursive mutex: pthread_mutex_timedlock gives the bounded wait, and (unlike the
// clock-selecting variant behind std::recursive_timed_mutex) every thread checker understands it.
namespace {
pthread_mutex_t* asMutex(XPlatMutex handle) { return static_cast<pthread_mutex_t*>(handle); }
}  // namespace

XPlatMutex XPlatCreateMutex() {
  auto* m = new pthread_mutex_t;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // Must precede the init call, which reads the type; a default mutex may deadlock when its holder
  // locks again.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(m, &attr);
  pthread_mutexattr_destroy(&attr);
  return m;
}

bool XPlatLockMutex(XPlatMutex handle, long milliseconds) {
  if (!handle) return true;
  // Negative values also wait without limit.
  if (milliseconds <= 0) return pthread_mutex_lock(asMutex(handle)) == 0;
  if (pthread_mutex_trylock(asMutex(handle)) == 0) return true;  // the common, uncontended case
  timespec deadline{};
  // The timed lock takes an absolute time on this clock, not a duration.
  clock_gettime(CLOCK_REALTIME, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += (milliseconds % 1000) * 1000000L;
  // Nanoseconds must stay below one second or the timed lock fails with EINVAL. For 1500 ms from
  // 10.7 s, 11 s and 1200000000 ns become 12 s and 200000000 ns.
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  return pthread_mutex_timedlock(asMutex(handle), &deadline) == 0;
}

void XPlatUnlockMutex(XPlatMutex handle) {
  if (handle) pthread_mutex_unlock(asMutex(handle));
}

void XPlatDeleteMutex(XPlatMutex handle) {
  if (!handle) return;
  // No thread may still hold or await the lock here.
  pthread_mutex_destroy(asMutex(handle));
  delete asMutex(handle);
}

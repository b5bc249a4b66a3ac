// The effect lock: one recursive lock per instance with a blocking and a timed acquisition.
#pragma once

using XPlatMutex = void*;

// A new recursive lock.
XPlatMutex XPlatCreateMutex();
// milliseconds 0 waits without limit; a positive number waits at most that long. Returns whether
// the lock is now held by the caller (one more hold when it held it already). A null handle
// reports success and does nothing.
bool XPlatLockMutex(XPlatMutex handle, long milliseconds);
// Releases one hold. The caller must hold the lock.
void XPlatUnlockMutex(XPlatMutex handle);
void XPlatDeleteMutex(XPlatMutex handle);

// Holds the lock for a scope when the acquisition succeeded; releases only what it took.
class XPlatLockGuard {
 public:
  XPlatLockGuard(XPlatMutex handle, long milliseconds)
      : handle(handle), held(XPlatLockMutex(handle, milliseconds)) {}
  ~XPlatLockGuard() {
    if (held) XPlatUnlockMutex(handle);
  }
  XPlatLockGuard(const XPlatLockGuard&) = delete;
  XPlatLockGuard& operator=(const XPlatLockGuard&) = delete;
  explicit operator bool() const { return held; }

 private:
  XPlatMutex handle;
  bool held;
};

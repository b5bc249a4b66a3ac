// Repeating timers without threads: a run loop per thread holds the running timers, and whoever
// drives the user interface (the editor's idle call) asks it to fire the timers that are due.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qrv::gui {

class RunLoop;

// Calls its callback every `intervalMs` while started, at the first firing of the run loop at
// which the interval has passed since the start or the last call.
class RepeatingTimer {
 public:
  using Callback = std::function<void()>;

  RepeatingTimer(Callback callback, std::uint32_t intervalMs);
  ~RepeatingTimer();
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  // Starts (or restarts) on the calling thread's run loop.
  void start();
  void stop();
  bool isRunning() const { return loop != nullptr; }
  void setInterval(std::uint32_t ms) { intervalMs = ms; }
  std::uint32_t getInterval() const { return intervalMs; }

 private:
  friend class RunLoop;
  Callback callback;
  std::uint32_t intervalMs;
  std::uint64_t dueMs = 0;
  RunLoop* loop = nullptr;
};

class RunLoop {
 public:
  // The run loop of the calling thread.
  static RunLoop& current();

  // Fires every timer whose time has come; a timer fires at most once per call.
  void fireDueTimers();
  std::size_t runningTimers() const { return timers.size(); }

 private:
  friend class RepeatingTimer;
  void add(RepeatingTimer* timer);
  void remove(RepeatingTimer* timer);

  struct Entry {
    RepeatingTimer* timer;
    std::uint64_t serial;
  };
  std::vector<Entry> timers;
  std::uint64_t nextSerial = 1;
};

}  // namespace qrv::gui

#include "platform/gui/runloop.h"

#include <algorithm>
#include <utility>

#include "platform/gui/clock.h"

namespace qrv::gui {

RepeatingTimer::RepeatingTimer(Callback callback, std::uint32_t intervalMs)
    : callback(std::move(callback)), intervalMs(intervalMs) {}

RepeatingTimer::~RepeatingTimer() { stop(); }

void RepeatingTimer::start() {
  stop();
  dueMs = nowMs() + intervalMs;
  RunLoop::current().add(this);
}

void RepeatingTimer::stop() {
  if (loop) loop->remove(this);
}

// Initial-exec: in a plug-in opened with dlopen the loader then reserves the block when it loads
// the library instead of allocating it at the first use in each thread.
RunLoop& RunLoop::current() {
  [[gnu::tls_model("initial-exec")]] thread_local RunLoop loop;
  return loop;
}

void RunLoop::add(RepeatingTimer* timer) {
  timer->loop = this;
  timers.push_back({timer, nextSerial++});
}

void RunLoop::remove(RepeatingTimer* timer) {
  std::erase_if(timers, [timer](const Entry& e) { return e.timer == timer; });
  timer->loop = nullptr;
}

void RunLoop::fireDueTimers() {
  const std::uint64_t now = nowMs();
  // Callbacks may stop, start or delete timers: work on a snapshot and check each entry again.
  const std::vector<Entry> snapshot = timers;
  for (const Entry& e : snapshot) {
    const bool stillThere = std::any_of(timers.begin(), timers.end(), [&](const Entry& t) {
      return t.timer == e.timer && t.serial == e.serial;
    });
    if (!stillThere || now < e.timer->dueMs) continue;
    e.timer->dueMs = now + e.timer->intervalMs;
    if (e.timer->callback) e.timer->callback();
  }
}

}  // namespace qrv::gui

/*
 * Reads the time from the installed fake clock if there is one, else from the steady clock.
 */
#include "platform/gui/clock.h"

#include <atomic>
#include <chrono>

namespace qrv::gui {
namespace {
std::atomic<FakeClock*> gFake{nullptr};
}

std::uint64_t nowMs() {
  if (FakeClock* f = gFake.load(std::memory_order_acquire)) return f->now();
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

FakeClock::FakeClock(std::uint64_t startMs)
    : previous(gFake.exchange(this, std::memory_order_acq_rel)), time(startMs) {}

// Each fake remembers the one it replaced, so nested fakes must be destroyed in reverse order of
// creation.
FakeClock::~FakeClock() { gFake.store(previous, std::memory_order_release); }

void FakeClock::advance(std::uint64_t ms) { time += ms; }
void FakeClock::set(std::uint64_t ms) { time = ms; }
std::uint64_t FakeClock::now() const { return time; }

}  // namespace qrv::gui

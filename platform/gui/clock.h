// The toolkit's time in milliseconds: monotonic, or a fake clock that a test moves by hand.
#pragma once

#include <cstdint>

namespace qrv::gui {

// Milliseconds of the steady clock, or of the installed fake clock.
std::uint64_t nowMs();

// While it lives, nowMs() answers its time instead of the steady clock's.
class FakeClock {
 public:
  explicit FakeClock(std::uint64_t startMs = 1000);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void advance(std::uint64_t ms);
  void set(std::uint64_t ms);
  std::uint64_t now() const;

 private:
  FakeClock* previous;
  std::uint64_t time;
};

}  // namespace qrv::gui

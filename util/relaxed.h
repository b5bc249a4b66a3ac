// A value shared between threads without a lock: every load and store is a relaxed atomic
// access, which costs a plain move on x86 and keeps cross-thread parameter writes defined.
#pragma once

#include <atomic>

namespace qrv {

template <typename T>
class Relaxed {
 public:
  constexpr Relaxed(T initial = T{}) noexcept : value(initial) {}  // NOLINT: implicit by design
  Relaxed(const Relaxed& other) noexcept : value(other.load()) {}
  Relaxed& operator=(const Relaxed& other) noexcept {
    store(other.load());
    return *this;
  }
  Relaxed& operator=(T v) noexcept {
    store(v);
    return *this;
  }
  operator T() const noexcept { return load(); }  // NOLINT: implicit by design

  T load() const noexcept { return value.load(std::memory_order_relaxed); }
  void store(T v) noexcept { value.store(v, std::memory_order_relaxed); }
  // Stores v unless another thread changed the value since it was read as expected.
  bool replaceIf(T expected, T v) noexcept {
    return value.compare_exchange_strong(expected, v, std::memory_order_relaxed);
  }

 private:
  std::atomic<T> value;
  static_assert(std::atomic<T>::is_always_lock_free, "shared values must be lock-free");
};

}  // namespace qrv

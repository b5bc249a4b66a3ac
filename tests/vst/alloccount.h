// Counts heap allocations made on the calling thread while a Window is open, for checking that
// audio-thread entries never allocate.
#pragma once

namespace alloccount {

class Window {
 public:
  Window();
  ~Window();
  int allocations() const;

 private:
  int start;
};

}  // namespace alloccount

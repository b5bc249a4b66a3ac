/*
 * Replaces the global allocation operators with malloc-backed ones that count per thread while a
 * Window is open; a Window reports how far the count has grown since its construction, so windows
 * can nest.
 */
#include "tests/vst/alloccount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int counting = 0;
thread_local int count = 0;

void* allocate(std::size_t size) {
  if (counting) ++count;
  // malloc(0) may return null, which would look like exhaustion here, so size 0 requests one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace alloccount {

Window::Window() : start(count) { ++counting; }
Window::~Window() { --counting; }
int Window::allocations() const { return count - start; }

}  // namespace alloccount

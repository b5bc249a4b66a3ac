// Writes every byte to a file descriptor, across short writes and interruptions.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace qrv {

inline bool writeAll(int fd, const void* data, std::size_t left) {
  const auto* p = static_cast<const char*>(data);
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace qrv

// UTF-8 bytes of one character, for the text fields of both toolkit generations.
#pragma once

#include <cstdint>
#include <string>

namespace qrv::gui {

// The encoding of `cp` (four bytes for everything past U+FFFF).
inline std::string utf8Bytes(std::int32_t cp) {
  std::string bytes;
  const auto u = static_cast<std::uint32_t>(cp);
  if (u < 0x80) {
    bytes += static_cast<char>(u);
  } else if (u < 0x800) {
    bytes += static_cast<char>(0xc0 | (u >> 6));
    bytes += static_cast<char>(0x80 | (u & 0x3f));
  } else if (u < 0x10000) {
    bytes += static_cast<char>(0xe0 | (u >> 12));
    bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (u & 0x3f));
  } else {
    bytes += static_cast<char>(0xf0 | (u >> 18));
    bytes += static_cast<char>(0x80 | ((u >> 12) & 0x3f));
    bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (u & 0x3f));
  }
  return bytes;
}

}  // namespace qrv::gui

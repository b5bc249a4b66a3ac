// The effect the image fuzzers feed, made once per process, and the invariants every reader
// must keep whatever the image: values within 0..1, the current preset and the controller map
// inside their tables.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "effect/qrv.h"

namespace qrv::fuzz {

inline VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

inline QRV& effect() {
  static QRV* instance = new QRV(&hostCallback);  // kept for the whole run
  return *instance;
}

// The image's bytes after the first input byte (the reverse flag), zero-filled like a buffer
// that a short file was read into.
template <typename Image>
Image imageFrom(const std::uint8_t* data, std::size_t size, bool& reverse) {
  Image image{};
  reverse = size > 0 && (data[0] & 1);
  if (size > 1) std::memcpy(image.bytes, data + 1, std::min(size - 1, sizeof image.bytes));
  return image;
}

inline bool inUnitRange(float v) { return v >= 0.f && v <= 1.f; }

inline void checkInvariants(QRV& e) {
  const long n = e.getPresetNo();
  if (n < 0 || n >= kNumPresets) std::abort();
  for (int p = 0; p < kNumPresets; ++p)
    for (int i = 0; i < kNumSoundParams; ++i)
      if (!inUnitRange(e.bank().getValue(p, i))) std::abort();
  for (int i = 0; i < kNumSoundParams; ++i) {
    if (!inUnitRange(e.getParameter(kNumSoundParams + i))) std::abort();
    const long c = e.getMidiCC(i);
    if (c != kNoController && (c < 0 || c >= kNumControllers)) std::abort();
  }
  for (int c = 0; c < kNumControllers; ++c) {
    const long p = e.getMidiParam(c);
    if (p != kNoController && (p < 0 || p >= kNumSoundParams)) std::abort();
  }
}

}  // namespace qrv::fuzz

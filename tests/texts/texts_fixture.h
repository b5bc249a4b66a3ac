// Text and readout tests drive a QRV directly through its member functions, with a host that
// only answers the version query.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "effect/qrv.h"

namespace textstest {

using Settings = std::vector<std::pair<int, float>>;

inline VstIntPtr versionOnlyHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// A fresh effect at the given rate with the settings applied in order.
inline std::unique_ptr<QRV> makeEffect(const Settings& settings = {}, float sampleRate = 44100.f) {
  auto effect = std::make_unique<QRV>(&versionOnlyHost);
  effect->setSampleRate(sampleRate);
  effect->resume();
  for (auto [index, value] : settings) effect->setParameter(index, value);
  return effect;
}

// The normalised value that stands for step i of n.
constexpr float step(int i, int n) {
  return (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
}

}  // namespace textstest

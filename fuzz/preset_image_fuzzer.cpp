// The preset image reader on any bytes.
#include "fuzz/fuzz_effect.h"
#include "presets/fileimages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QRV& e = qrv::fuzz::effect();
  bool reverse = false;
  const auto image = qrv::fuzz::imageFrom<qrv::presetfilestruct>(data, size, reverse);
  qrv::BufferToPreset(e, &image, reverse);
  qrv::fuzz::checkInvariants(e);
  // What was read is written back whole and reads back unchanged.
  qrv::presetfilestruct written{};
  qrv::PresetToBuffer(e, &written);
  qrv::BufferToPreset(e, &written, false);
  qrv::presetfilestruct again{};
  qrv::PresetToBuffer(e, &again);
  if (std::memcmp(written.bytes, again.bytes, sizeof written.bytes) != 0) std::abort();
  return 0;
}

// The bank image reader on any bytes.
#include "fuzz/fuzz_effect.h"
#include "presets/fileimages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QRV& e = qrv::fuzz::effect();
  bool reverse = false;
  const auto image = qrv::fuzz::imageFrom<qrv::bankfilestruct>(data, size, reverse);
  qrv::BufferToBank(e, &image, reverse);
  qrv::fuzz::checkInvariants(e);
  // What was read is written back whole and reads back unchanged.
  qrv::bankfilestruct written{};
  qrv::BankToBuffer(e, &written);
  qrv::BufferToBank(e, &written, false);
  qrv::bankfilestruct again{};
  qrv::BankToBuffer(e, &again);
  if (std::memcmp(written.bytes, again.bytes, sizeof written.bytes) != 0) std::abort();
  return 0;
}

// The 32-bit build's MIDI-settings reader on any file: the map stays inside its table, and
// what was read is written back whole and reads back unchanged.
#include "fuzz/fuzz_files32.h"

namespace {
constexpr std::uint32_t kId = 0x5451354E;  // 'TQ5N'
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrv::fuzz::HeldMap map;
  qrv::files32::readMidi(map, {data, size}, kId);
  map.check();
  const qrv::files32::Bytes written = qrv::files32::midiImage(map, kId);
  qrv::fuzz::HeldMap again;
  if (qrv::files32::readMidi(again, written, kId) != qrv::files32::Read::complete) std::abort();
  if (again.cc != map.cc) std::abort();
  // The preset and bank readers of the same build on the same bytes.
  qrv::fuzz::HeldBank bank;
  qrv::files32::readPreset(bank, 5, {data, size}, kId, nullptr);
  qrv::files32::readBank(bank, {data, size}, kId, nullptr);
  bank.check();
  return 0;
}

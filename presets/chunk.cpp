// The host chunk: the whole bank, the current preset number and the MIDI assignments, 13400
// bytes in the writer's byte order.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "presets/presetsystemeffect.h"
#include "util/stepped.h"

using namespace qrv;

namespace {

constexpr std::uint32_t kChunkFormat = 0x01000000;
constexpr std::size_t kFormatAt = 0;
constexpr std::size_t kIdAt = 4;
constexpr std::size_t kCountAt = 8;
constexpr std::size_t kPresetNoAt = 12;
constexpr std::size_t kReservedAt = 16;
constexpr std::size_t kReservedWords = 4;
constexpr std::size_t kPresetsAt = 32;
constexpr std::size_t kAssignmentsAt = kPresetsAt + kNumPresets * kRecordSize;
static_assert(kAssignmentsAt == 13208);
static_assert(kAssignmentsAt + kNumSoundParams * sizeof(float) == kChunkSize);

std::uint32_t readWord(const unsigned char* at) {
  std::uint32_t w;
  std::memcpy(&w, at, 4);
  return w;
}

void writeWord(unsigned char* at, std::uint32_t w) { std::memcpy(at, &w, 4); }

void writeFloat(unsigned char* at, float f) { std::memcpy(at, &f, 4); }

std::uint32_t swapped(std::uint32_t w) {
  mySwapBytes(&w);
  return w;
}

// The chunk comes from outside: every value it brings is held to 0..1 before it is stored or
// applied, and NaN (like -inf and -0) becomes 0, so no step lookup or gain sees a wild value.
float restored(const unsigned char* at) {
  const float v = recordFloat(at);
  if (v > 1.f) return 1.f;
  if (v > 0.f) return v;
  return 0.f;
}

unsigned char* recordAt(unsigned char* image, int preset) {
  return image + kPresetsAt + static_cast<std::size_t>(preset) * kRecordSize;
}

// Brings a chunk written in the other byte order into this machine's; names are bytes and stay.
void reverseByteOrder(unsigned char* image) {
  for (std::size_t at : {kFormatAt, kCountAt, kPresetNoAt}) mySwapBytes(image + at);
  for (std::size_t w = 0; w < kReservedWords; ++w) mySwapBytes(image + kReservedAt + 4 * w);
  for (int p = 0; p < kNumPresets; ++p) {
    unsigned char* values = recordAt(image, p) + kRecordValuesAt;
    for (int i = 0; i < kNumSoundParams; ++i) mySwapBytes(values + 4 * i);
  }
  for (int i = 0; i < kNumSoundParams; ++i) mySwapBytes(image + kAssignmentsAt + 4 * i);
}

}  // namespace

VstInt32 CPresetSystemEffect::getChunk(void** data, bool /*isPreset*/) {
  if (!data) return 0;  // nowhere to hand the image to
  unsigned char* image = chunkBuffer;
  std::memset(image, 0, kChunkSize);
  writeWord(image + kFormatAt, kChunkFormat);
  writeWord(image + kIdAt, static_cast<std::uint32_t>(getUniqueID()));
  writeWord(image + kCountAt, static_cast<std::uint32_t>(kNumPresets));
  writeWord(image + kPresetNoAt, static_cast<std::uint32_t>(curPreset.load()));
  for (int p = 0; p < kNumPresets; ++p) writeRecord(bank(), p, recordAt(image, p));
  for (int i = 0; i < kNumSoundParams; ++i)
    writeFloat(image + kAssignmentsAt + 4 * i, midiCCValue[i]);
  *data = image;
  return kChunkSize;
}

VstInt32 CPresetSystemEffect::setChunk(void* data, VstInt32 byteSize, bool /*isPreset*/) {
  if (!data || byteSize != kChunkSize) return -1;
  unsigned char* image = chunkBuffer;
  // The host may hand back the very buffer getChunk gave it.
  if (data != image) std::memmove(image, data, kChunkSize);

  const auto id = static_cast<std::uint32_t>(getUniqueID());
  const std::uint32_t storedId = readWord(image + kIdAt);
  if (storedId != id) {
    if (storedId != swapped(id)) return -1;
    reverseByteOrder(image);
  }
  if (readWord(image + kFormatAt) != kChunkFormat) return 0;
  if (static_cast<std::int32_t>(readWord(image + kCountAt)) != kNumPresets) return -1;

  for (int p = 0; p < kNumPresets; ++p) readRecord(bank(), p, recordAt(image, p), restored);

  // The assignments are rebuilt from an empty map, so the controller tables say what the
  // restored values say; a controller named twice stays with the later parameter.
  for (int k = 0; k < kNumControllers; ++k) midiParam[k] = kNoController;
  for (int i = 0; i < kNumSoundParams; ++i) midiCC[i] = kNoController;
  for (int i = 0; i < kNumSoundParams; ++i)
    assignController(i, restored(image + kAssignmentsAt + 4 * i));

  const std::uint32_t number = readWord(image + kPresetNoAt);
  if (number >= static_cast<std::uint32_t>(kNumPresets)) return 0;
  setPresetNo(static_cast<long>(number));
  return 0;
}

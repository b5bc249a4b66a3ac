// The host chunk: the whole bank, the current preset number and the MIDI assignments, 13400
// bytes in the writer's byte order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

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

// A chunk gives back what getChunk took: every finite value exactly as it was (the engine
// and the controller map take any value). Only what is not a number is made one: NaN and
// -inf become 0, +inf 1.
float restored(const unsigned char* at) {
  const float v = recordFloat(at);
  if (std::isfinite(v)) return v;
  return v > 0.f ? 1.f : 0.f;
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

// Two hosts' threads may ask at once. Each image is made in the work buffer under the lock and
// handed out in one of two buffers: an unchanged image is handed out again without a write, a
// changed one goes into the buffer not handed out last, so a host still reading the previous
// image never sees it rewritten under it.
VstInt32 CPresetSystemEffect::getChunk(void** data, bool /*isPreset*/) {
  if (!data) return 0;  // nowhere to hand the image to
  ChunkBuffers& c = *chunks;
  const std::lock_guard<std::mutex> hold(c.mutex);
  unsigned char* image = c.work;
  std::memset(image, 0, kChunkSize);
  writeWord(image + kFormatAt, kChunkFormat);
  writeWord(image + kIdAt, static_cast<std::uint32_t>(getUniqueID()));
  writeWord(image + kCountAt, static_cast<std::uint32_t>(kNumPresets));
  writeWord(image + kPresetNoAt, static_cast<std::uint32_t>(curPreset.load()));
  for (int p = 0; p < kNumPresets; ++p) writeRecord(bank(), p, recordAt(image, p));
  for (int i = 0; i < kNumSoundParams; ++i)
    writeFloat(image + kAssignmentsAt + 4 * i, midiCCValue[i]);
  if (!c.handedOut || std::memcmp(c.shown[c.current], image, kChunkSize) != 0) {
    if (c.handedOut) c.current ^= 1;
    std::memcpy(c.shown[c.current], image, kChunkSize);
    c.handedOut = true;
  }
  *data = c.shown[c.current];
  return kChunkSize;
}

VstInt32 CPresetSystemEffect::setChunk(void* data, VstInt32 byteSize, bool /*isPreset*/) {
  if (!data || byteSize != kChunkSize) return -1;
  std::uint32_t number = 0;
  {
    ChunkBuffers& c = *chunks;
    const std::lock_guard<std::mutex> hold(c.mutex);
    // Worked on in a copy of its own: the host may hand back one of the buffers getChunk gave
    // it, which another of its threads may be reading.
    unsigned char* image = c.work;
    std::memcpy(image, data, kChunkSize);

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
    number = readWord(image + kPresetNoAt);
  }
  // Applied without the chunk lock: the display update it sends lets the host ask for the
  // chunk again from inside the call.
  if (number >= static_cast<std::uint32_t>(kNumPresets)) return 0;
  setPresetNo(static_cast<long>(number));
  return 0;
}

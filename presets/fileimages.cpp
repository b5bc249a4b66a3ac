#include "presets/fileimages.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "presets/presetsystemeffect.h"
#include "util/stepped.h"

namespace qrv {

namespace {

void writeWord(unsigned char* at, std::uint32_t w) { std::memcpy(at, &w, 4); }

void writeFloat(unsigned char* at, float f) { std::memcpy(at, &f, 4); }

// The header every image starts with, in this machine's byte order.
void writeHeader(CPresetSystemEffect& effect, unsigned char* image, unsigned char format) {
  writeWord(image + kImageIdAt, static_cast<std::uint32_t>(effect.getUniqueID()));
  image[kImageFormatAt] = format;
}

unsigned char* recordAt(unsigned char* image, int preset) {
  return image + kImageBodyAt + kRecordSize * static_cast<std::size_t>(preset);
}
const unsigned char* recordAt(const unsigned char* image, int preset) {
  return image + kImageBodyAt + kRecordSize * static_cast<std::size_t>(preset);
}

// Whether the floats of an accepted image are to be byte-reversed; none for a refused image.
// The reversed form of the unique ID is tested first.
std::optional<bool> swapDecision(CPresetSystemEffect& effect, const unsigned char* image,
                                 unsigned char format, bool reverse) {
  const auto id = static_cast<std::uint32_t>(effect.getUniqueID());
  std::uint32_t reversedId = id;
  mySwapBytes(&reversedId);
  std::uint32_t stored;
  std::memcpy(&stored, image + kImageIdAt, 4);
  bool foreign;
  if (stored == reversedId) {
    foreign = true;
  } else if (stored == id) {
    foreign = false;
  } else {
    return std::nullopt;
  }
  if (image[kImageFormatAt] != format) return std::nullopt;
  return foreign != reverse;
}

// Values from outside are held to 0..1. NaN (of either sign) becomes 0, and so does -0, so no
// step lookup, gain or controller map sees anything else.
float unitRange(float v) {
  if (v > 1.f) return 1.f;
  if (v > 0.f) return v;
  return 0.f;
}

float readValue(const unsigned char* at, bool swap) {
  unsigned char b[4];
  std::memcpy(b, at, 4);
  if (swap) mySwapBytes(b);
  float f;
  std::memcpy(&f, b, 4);
  return unitRange(f);
}

// The value reader of an accepted image.
auto valueReader(bool swap) {
  return [swap](const unsigned char* at) { return readValue(at, swap); };
}

}  // namespace

void PresetToBuffer(CPresetSystemEffect& effect, presetfilestruct* image) {
  const long n = effect.getPresetNo();
  if (!image || n < 0 || n >= kNumPresets) return;
  writeHeader(effect, image->bytes, kPresetFormat);
  writeRecord(effect.bank(), static_cast<int>(n), recordAt(image->bytes, 0));
}

void BankToBuffer(CPresetSystemEffect& effect, bankfilestruct* image) {
  if (!image) return;
  writeHeader(effect, image->bytes, kBankFormat);
  for (int k = 0; k < kNumPresets; ++k) writeRecord(effect.bank(), k, recordAt(image->bytes, k));
}

void MidiToBuffer(CPresetSystemEffect& effect, midifilestruct* image) {
  if (!image) return;
  writeHeader(effect, image->bytes, kMidiFormat);
  for (int i = 0; i < kNumSoundParams; ++i)
    writeFloat(image->bytes + kImageBodyAt + 4 * static_cast<std::size_t>(i),
               effect.getParameter(kNumSoundParams + i));
}

void BufferToPreset(CPresetSystemEffect& effect, const presetfilestruct* image, bool reverse,
                    PresetPanelHooks* panel) {
  const long n = effect.getPresetNo();
  if (!image || n < 0 || n >= kNumPresets) return;
  const auto swap = swapDecision(effect, image->bytes, kPresetFormat, reverse);
  if (!swap) return;
  BankView& bank = effect.bank();
  readRecord(bank, static_cast<int>(n), recordAt(image->bytes, 0), valueReader(*swap));
  char name[kPresetNameLen + 1];
  readName(bank, static_cast<int>(n), name);
  if (panel) {
    panel->showPresetName(name);
    panel->setCurrentEntryTitle(name);
  }
  effect.setPresetName(name);
  effect.setPresetNo(n);
}

void BufferToBank(CPresetSystemEffect& effect, const bankfilestruct* image, bool reverse,
                  PresetPanelHooks* panel) {
  if (!image) return;
  // Before any check: a bank that is refused still leaves preset 0 selected.
  effect.setPresetNo(0);
  const auto swap = swapDecision(effect, image->bytes, kBankFormat, reverse);
  if (!swap) return;
  BankView& bank = effect.bank();
  char name[kPresetNameLen + 1];
  for (int k = 0; k < kNumPresets; ++k) {
    readRecord(bank, k, recordAt(image->bytes, k), valueReader(*swap));
    if (panel) {
      readName(bank, k, name);
      panel->setEntryTitle(k, name);
    }
  }
  if (panel) {
    panel->selectEntry(0);
    readName(bank, 0, name);
    panel->showPresetName(name);
  }
  effect.setPresetNo(0);
}

namespace {

// The 32-bit build's MIDI settings carry the same header over 48 controller numbers (0 to 127,
// 999 for none). Read as floats they would all be 0 or denormal, that is controller 0, which
// no assignment value of ours is: such an image is refused.
bool isControllerNumberPayload(const unsigned char* payload, bool swap) {
  for (int i = 0; i < kNumSoundParams; ++i) {
    unsigned char b[4];
    std::memcpy(b, payload + 4 * static_cast<std::size_t>(i), 4);
    if (swap) mySwapBytes(b);
    std::int32_t n;
    std::memcpy(&n, b, 4);
    if (!((n >= 0 && n < 128) || n == 999)) return false;
  }
  return true;
}

}  // namespace

void BufferToMidi(CPresetSystemEffect& effect, const midifilestruct* image, bool reverse) {
  if (!image) return;
  const auto swap = swapDecision(effect, image->bytes, kMidiFormat, reverse);
  if (!swap) return;
  if (isControllerNumberPayload(image->bytes + kImageBodyAt, *swap)) return;
  // Not the automated form: the host is not told.
  for (int i = 0; i < kNumSoundParams; ++i)
    effect.setParameter(
        kNumSoundParams + i,
        readValue(image->bytes + kImageBodyAt + 4 * static_cast<std::size_t>(i), *swap));
}

}  // namespace qrv

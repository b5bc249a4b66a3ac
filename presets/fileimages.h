// The preset, bank and MIDI-settings images: the contents of the three kinds of file and of the
// stored defaults and A/B memories. The six operations belong to the editor's preset-system base,
// which delegates to these free functions one to one.
//
// Every image starts with the unique ID in the writer's byte order and a format byte; the values
// follow at odd offsets, so the images are plain byte arrays read and written through memcpy.
#pragma once

#include <cstddef>

#include "presets/bankview.h"
#include "presets/presetpanelhooks.h"

class CPresetSystemEffect;

namespace qrv {

constexpr std::size_t kImageIdAt = 0;
constexpr std::size_t kImageFormatAt = 4;
constexpr std::size_t kImageBodyAt = 5;

constexpr unsigned char kPresetFormat = 0x21;
constexpr unsigned char kBankFormat = 0x37;
constexpr unsigned char kMidiFormat = 0x0B;

constexpr std::size_t kPresetImageSize = kImageBodyAt + kRecordSize;
constexpr std::size_t kBankImageSize = kImageBodyAt + kNumPresets * kRecordSize;
constexpr std::size_t kMidiImageSize = kImageBodyAt + kNumSoundParams * sizeof(float);
static_assert(kPresetImageSize == 221 && kBankImageSize == 13181 && kMidiImageSize == 197);

struct presetfilestruct {
  unsigned char bytes[kPresetImageSize];
};
struct bankfilestruct {
  unsigned char bytes[kBankImageSize];
};
struct midifilestruct {
  unsigned char bytes[kMidiImageSize];
};

// Writers: fill every byte of the image from the live state.
void PresetToBuffer(CPresetSystemEffect& effect, presetfilestruct* image);
void BankToBuffer(CPresetSystemEffect& effect, bankfilestruct* image);
void MidiToBuffer(CPresetSystemEffect& effect, midifilestruct* image);

// Readers: apply an image through the effect's own operations (setPresetName, setPresetNo,
// setParameter), so the effect's link handling and tempo recompute run. An image with a foreign
// unique ID or format byte changes nothing, except that the bank reader selects preset 0 first.
// reverse inverts the byte-order decision for the float values only.
void BufferToPreset(CPresetSystemEffect& effect, const presetfilestruct* image, bool reverse,
                    PresetPanelHooks* panel = nullptr);
void BufferToBank(CPresetSystemEffect& effect, const bankfilestruct* image, bool reverse,
                  PresetPanelHooks* panel = nullptr);
void BufferToMidi(CPresetSystemEffect& effect, const midifilestruct* image, bool reverse);

}  // namespace qrv

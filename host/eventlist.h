// A VstEvents block of any length, as a host hands it to effProcessEvents. The interface declares
// two event slots but the block really holds numEvents of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vst/aeffect.h"

namespace qrv::host {

struct MidiMessage {
  VstInt32 deltaFrames = 0;
  std::uint8_t status = 0;
  std::uint8_t data1 = 0;
  std::uint8_t data2 = 0;
};

class EventList {
 public:
  EventList() = default;
  explicit EventList(const std::vector<MidiMessage>& messages);
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  // byteSize as the sender writes it; hosts send 32 or 24.
  void addMidi(const MidiMessage& message, VstInt32 byteSize = sizeof(VstMidiEvent));
  void addSysex(VstInt32 deltaFrames, const std::vector<std::uint8_t>& dump);
  // An event of any type with a zeroed body, for types a plug-in must skip.
  void addOther(VstInt32 type, VstInt32 deltaFrames);

  std::size_t size() const { return events.size(); }
  // Valid until the list changes or dies.
  VstEvents* get();

 private:
  std::vector<std::unique_ptr<VstMidiEvent>> midi;
  std::vector<std::unique_ptr<VstMidiSysexEvent>> sysex;
  std::vector<std::unique_ptr<std::vector<char>>> dumps;
  std::vector<std::unique_ptr<VstEvent>> other;
  std::vector<VstEvent*> events;      // in the order added
  std::vector<std::uintptr_t> block;  // the VstEvents header and its slots, pointer-aligned
};

}  // namespace qrv::host

/*
 * Builds the variable-length VstEvents block from events added one at a time. Each add call puts
 * its event on the heap, gives ownership to a vector for its kind and appends a plain pointer to
 * one shared list, which keeps the order of adding across kinds. get lays those pointers out
 * behind a header, so this object must outlive any use of the result.
 */
#include "host/eventlist.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace qrv::host {

EventList::EventList(const std::vector<MidiMessage>& messages) {
  for (const MidiMessage& m : messages) addMidi(m);
}

void EventList::addMidi(const MidiMessage& message, VstInt32 byteSize) {
  auto e = std::make_unique<VstMidiEvent>();
  e->type = kVstMidiType;
  e->byteSize = byteSize;
  e->deltaFrames = message.deltaFrames;
  e->midiData[0] = static_cast<char>(message.status);
  e->midiData[1] = static_cast<char>(message.data1);
  e->midiData[2] = static_cast<char>(message.data2);
  // Taken before the move below empties e. The event keeps its address when the vector grows.
  events.push_back(reinterpret_cast<VstEvent*>(e.get()));
  midi.push_back(std::move(e));
}

void EventList::addSysex(VstInt32 deltaFrames, const std::vector<std::uint8_t>& dump) {
  // The copy has a heap vector of its own, so sysexDump stays valid when dumps grows.
  auto bytes = std::make_unique<std::vector<char>>(dump.begin(), dump.end());
  auto e = std::make_unique<VstMidiSysexEvent>();
  e->type = kVstSysExType;
  e->byteSize = sizeof(VstMidiSysexEvent);
  e->deltaFrames = deltaFrames;
  e->dumpBytes = static_cast<VstInt32>(bytes->size());
  e->sysexDump = bytes->data();
  events.push_back(reinterpret_cast<VstEvent*>(e.get()));
  sysex.push_back(std::move(e));
  dumps.push_back(std::move(bytes));
}

void EventList::addOther(VstInt32 type, VstInt32 deltaFrames) {
  auto e = std::make_unique<VstEvent>();
  e->type = type;
  e->byteSize = sizeof(VstEvent);
  e->deltaFrames = deltaFrames;
  events.push_back(e.get());
  other.push_back(std::move(e));
}

VstEvents* EventList::get() {
  const std::size_t bytes = offsetof(VstEvents, events) + events.size() * sizeof(VstEvent*);
  // Rounded up to whole words, and at least a full VstEvents. With 8-byte pointers and slots at
  // offset 16, five events need 56 bytes, or 7 words.
  const std::size_t words =
      (std::max(bytes, sizeof(VstEvents)) + sizeof(std::uintptr_t) - 1) / sizeof(std::uintptr_t);
  // This may move the storage, so a pointer from an earlier get must not be used afterwards.
  block.assign(words, 0);
  auto* header = new (block.data()) VstEvents{};
  header->numEvents = static_cast<VstInt32>(events.size());
  // The slots run past the declared two: address them through the block, not the array.
  auto* slots = reinterpret_cast<VstEvent**>(reinterpret_cast<unsigned char*>(block.data()) +
                                             offsetof(VstEvents, events));
  for (std::size_t i = 0; i < events.size(); ++i) slots[i] = events[i];
  return header;
}

}  // namespace qrv::host

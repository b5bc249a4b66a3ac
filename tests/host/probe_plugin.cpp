/*
 * Turns what a host does into output samples and public fields that a test can read. Notes given
 * to processEvents wait in a sorted list until the next processReplacing applies them at their
 * frames and empties it, so events must come before their block. Parameters, programs and chunks
 * all act on the same values array.
 */
#include <algorithm>
#include <cstring>

#include "tests/host/probe.h"

namespace {

// Indexed by Param, so the order must follow the enum.
const char* const kParamNames[] = {"Gain", "Time Probe", "Dry/Wet Mix"};
// Names and gains share the program number as index, so both need kNumPrograms entries in the same
// order.
const char* const kProgramNames[] = {"Unity", "Half", "Quarter"};
constexpr float kProgramGains[] = {1.f, 0.5f, 0.25f};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback host) { return new Probe(host); }

Probe::Probe(audioMasterCallback host) : AudioEffectX(host, kNumPrograms, kNumParams) {
  setUniqueID(kUniqueID);
  setNumInputs(2);
  setNumOutputs(2);
  canProcessReplacing(true);
  programsAreChunks(true);
  versionAtCreation = getMasterVersion();
  char product[kVstMaxProductStrLen];
  if (getHostProductString(product)) productAtCreation = product;
}

void Probe::open() { setInitialDelay(getOutputLatency()); }

void Probe::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  float ppq = -1.f;
  // Without time information, or without the position flag, ppq stays at -1; lastTempo keeps its
  // earlier value when no valid tempo comes.
  if (VstTimeInfo* t = getTimeInfo(kVstPpqPosValid | kVstTempoValid)) {
    if (t->flags & kVstPpqPosValid) ppq = static_cast<float>(t->ppqPos);
    if (t->flags & kVstTempoValid) lastTempo = t->tempo;
  }
  const bool timeProbe = values[kTimeProbe] >= 0.5f;
  int next = 0;
  for (VstInt32 k = 0; k < frames; ++k) {
    // A note counts from its own frame on, and of several on one frame the last wins. The level is
    // a member, so it holds into later blocks.
    for (; next < numPending && pending[next].frame <= k; ++next) level = pending[next].level;
    outputs[0][k] = inputs[0][k] * values[kGain] + level;
    outputs[1][k] = timeProbe ? ppq : inputs[1][k] * values[kGain] + level;
  }
  numPending = 0;
}

VstInt32 Probe::processEvents(VstEvents* events) {
  eventTypes.clear();
  eventFrames.clear();
  // A null entry ends the list early, even if numEvents is larger.
  for (VstInt32 i = 0; i < events->numEvents && events->events[i]; ++i) {
    const VstEvent* e = events->events[i];
    eventTypes.push_back(e->type);
    eventFrames.push_back(e->deltaFrames);
    // Type and frame are already recorded, so other kinds of event and notes beyond the 64th still
    // show in the lists.
    if (e->type != kVstMidiType || numPending == 64) continue;
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(e);
    // The mask drops the channel, so 0x93 counts as 0x90.
    const int status = static_cast<unsigned char>(midi->midiData[0]) & 0xF0;
    const int velocity = static_cast<unsigned char>(midi->midiData[2]);
    if (status == 0x90 || status == 0x80)
      pending[numPending++] = {e->deltaFrames, status == 0x90 ? velocity / 127.f : 0.f};
  }
  // The stable sort keeps arrival order within a frame, so a note-off sent after a note-on at the
  // same frame still silences it.
  std::stable_sort(pending, pending + numPending,
                   [](const Note& a, const Note& b) { return a.frame < b.frame; });
  return 1;
}

void Probe::setParameter(VstInt32 index, float value) { values[index] = value; }

float Probe::getParameter(VstInt32 index) { return values[index]; }

void Probe::getParameterName(VstInt32 index, char* text) { std::strcpy(text, kParamNames[index]); }

void Probe::getParameterDisplay(VstInt32 index, char* text) {
  float2string(values[index], text, 24);
}

void Probe::getParameterLabel(VstInt32 index, char* text) {
  std::strcpy(text, index == kGain ? "x" : "");
}

void Probe::setProgram(VstInt32 program) {
  curProgram = program;
  values[kGain] = kProgramGains[program];
}

void Probe::getProgramName(char* name) { std::strcpy(name, kProgramNames[curProgram]); }

bool Probe::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
  if (index < 0 || index >= kNumPrograms) return false;
  std::strcpy(text, kProgramNames[index]);
  return true;
}

VstInt32 Probe::getChunk(void** data, bool) {
  // The host gets a pointer to this member copy, which outlives the call and changes only at the
  // next getChunk. Its size is three floats, 12 bytes where a float has 4.
  std::copy(values, values + kNumParams, chunk);
  *data = chunk;
  return sizeof chunk;
}

VstInt32 Probe::setChunk(void* data, VstInt32 byteSize, bool) {
  // A chunk of another size is refused before any value changes.
  if (byteSize != static_cast<VstInt32>(sizeof chunk)) return 0;
  std::memcpy(values, data, sizeof values);
  return 1;
}

bool Probe::getEffectName(char* name) {
  std::strcpy(name, "QRV Probe");
  return true;
}

bool Probe::getVendorString(char* text) {
  std::strcpy(text, "QRV");
  return true;
}

bool Probe::getProductString(char* text) {
  std::strcpy(text, "probe");
  return true;
}

VstInt32 Probe::canDo(char* text) { return std::strcmp(text, "receiveVstMidiEvent") == 0 ? 1 : 0; }

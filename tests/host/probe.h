// A plug-in for testing hosts: its output shows what the host did. Left = in0 * Gain + MIDI
// level (the last note-on's velocity / 127 from its frame on); right = the same from in1, or,
// with "Time Probe" on, the block's ppq position (-1 without time information).
#pragma once

#include <string>
#include <vector>

#include "platform/vst/audioeffect.h"

class Probe : public AudioEffectX {
 public:
  enum Param { kGain, kTimeProbe, kMix, kNumParams };
  static constexpr VstInt32 kNumPrograms = 3;
  static constexpr VstInt32 kUniqueID = vstFourCC('Q', 'p', 'r', 'b');

  explicit Probe(audioMasterCallback host);

  void open() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
  VstInt32 processEvents(VstEvents* events) override;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterLabel(VstInt32 index, char* text) override;
  void setProgram(VstInt32 program) override;
  void getProgramName(char* name) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  VstInt32 canDo(char* text) override;

  // What the host told the instance while it was being created.
  VstInt32 versionAtCreation = 0;
  std::string productAtCreation;
  // The last event list: types and frames in order.
  std::vector<VstInt32> eventTypes, eventFrames;
  double lastTempo = 0;

 private:
  struct Note {
    VstInt32 frame;
    float level;
  };
  float values[kNumParams] = {1.f, 0.f, 0.5f};
  float level = 0.f;
  Note pending[64] = {};
  int numPending = 0;
  float chunk[kNumParams] = {};
};

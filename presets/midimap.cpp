// The MIDI controller map: which controller drives which sound parameter, learn and forget.
// The three tables are kept in step on every change, so that no controller drives two
// parameters and the saved assignment values always tell what the map does.
#include <iterator>

#include "presets/presetsystemeffect.h"
#include "util/stepped.h"

using namespace qrv;

namespace {

constexpr int kDefaultControllers[kNumSoundParams] = {
    20, 22, 21, 23, 24, 25, 26, 27,  28,  29,  30,  31,  //
    41, 44, 45, 46, 47, 48, 49, 50,  51,  52,  53,  54,  //
    56, 57, 58, 59, 60, 61, 62, 63,  75,  76,  77,  78,  //
    79, 85, 86, 87, 88, 89, 90, 102, 103, 104, 105, 106};
static_assert(std::size(kDefaultControllers) == kNumSoundParams);

constexpr int kUnassignedStep = 128;           // of the 129 steps of an assignment value
constexpr int kLastLearnableController = 119;  // 120-127 are channel-mode messages

bool isParam(long p) { return p >= 0 && p < kNumSoundParams; }
bool isController(long c) { return c >= 0 && c < kNumControllers; }

float assignmentValue(long cc) {
  return long2float(isController(cc) ? cc : kUnassignedStep, kNumControllers + 1);
}

}  // namespace

void CPresetSystemEffect::initMidi() {
  for (int c = 0; c < kNumControllers; ++c) midiParam[c] = kNoController;
  for (int i = 0; i < kNumSoundParams; ++i) {
    midiCC[i] = kDefaultControllers[i];
    midiParam[kDefaultControllers[i]] = i;
  }
  for (int i = 0; i < kNumSoundParams; ++i) midiCCValue[i] = assignmentValue(midiCC[i]);
}

void CPresetSystemEffect::attachMidi(int param, int cc) {
  if (!isParam(param) || !isController(cc)) return;
  // The parameter's previous controller stops driving it.
  const long old = midiCC[param];
  if (isController(old) && midiParam[old] == param) midiParam[old] = kNoController;
  // A controller taken over is removed from the parameter that held it.
  const long holder = midiParam[cc];
  if (isParam(holder) && holder != param) {
    midiCC[holder] = kNoController;
    midiCCValue[holder] = assignmentValue(kNoController);
  }
  midiCC[param] = cc;
  midiParam[cc] = param;
  midiCCValue[param] = assignmentValue(cc);
}

void CPresetSystemEffect::detachMidiParam(int param) {
  if (!isParam(param)) return;
  const long c = midiCC[param];
  midiCC[param] = kNoController;
  midiCCValue[param] = assignmentValue(kNoController);
  if (isController(c) && midiParam[c] == param) midiParam[c] = kNoController;
}

void CPresetSystemEffect::detachMidiCC(int cc) {
  if (!isController(cc)) return;
  const long p = midiParam[cc];
  midiParam[cc] = kNoController;
  if (isParam(p) && midiCC[p] == cc) {
    midiCC[p] = kNoController;
    midiCCValue[p] = assignmentValue(kNoController);
  }
}

long CPresetSystemEffect::getMidiCC(int param) {
  if (!isParam(param)) return kNoController;
  return midiCC[param];
}

long CPresetSystemEffect::getMidiParam(int cc) {
  if (!isController(cc)) return kNoController;
  const long p = midiParam[cc];
  if (isParam(p) && midiCC[p] != kNoController) return p;
  return kNoController;
}

bool CPresetSystemEffect::getMidiActivity() { return false; }

void CPresetSystemEffect::beginLearn() {
  learnParam = -1;
  learnMode = true;
}

void CPresetSystemEffect::endLearn() {
  learnMode = false;
  learnParam = -1;
  if (presetEditor()) presetEditor()->endLearn();
}

void CPresetSystemEffect::setLearnParam(int param) { learnParam = param; }

void CPresetSystemEffect::beginCancel() { cancelMode = true; }

void CPresetSystemEffect::endCancel() {
  cancelMode = false;
  if (presetEditor()) presetEditor()->endCancel();
}

void CPresetSystemEffect::assignController(int param, float value) {
  const long c = float2long(value, kNumControllers + 1);
  if (c == kUnassignedStep) {
    detachMidiParam(param);
  } else {
    attachMidi(param, static_cast<int>(c));
  }
  midiCCValue[param] = value;  // kept as given: it is what the host and the files see
}

VstInt32 CPresetSystemEffect::processEvents(VstEvents* events) {
  if (!events) return 1;
  for (VstInt32 e = 0; e < events->numEvents; ++e) {
    const VstEvent* event = events->events[e];
    if (!event) break;
    if (event->type != kVstMidiType) continue;
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
    const auto status = static_cast<unsigned char>(midi->midiData[0]);
    const auto data1 = static_cast<unsigned char>(midi->midiData[1]);
    const auto data2 = static_cast<unsigned char>(midi->midiData[2]);
    if ((status & 0xF0) != 0xB0) continue;
    if (data1 & 0x80) continue;  // no controller number
    const int c = data1;
    const long target = learnParam;
    if (learnMode && isParam(target) && c <= kLastLearnableController) {
      for (int i = 0; i < kNumSoundParams; ++i)
        if (midiCC[i] == c && i != target) {
          midiCC[i] = kNoController;
          midiCCValue[i] = assignmentValue(kNoController);
        }
      attachMidi(static_cast<int>(target), c);
      endLearn();
    }
    const long p = midiParam[c];
    if (!isParam(p)) continue;
    const float value = (data2 & 0x80) ? 0.f : static_cast<float>(data2) / 127.f;
    setParameter(static_cast<VstInt32>(p), value);
  }
  return 1;
}

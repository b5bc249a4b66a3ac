// The MIDI controller map: which controller drives which sound parameter, learn and forget.
// The three tables are kept in step on every change, so that no controller drives two
// parameters and the saved assignment values always tell what the map does.
#include <cstring>
#include <iterator>

#include "presets/sharedstore.h"
#include "util/stepped.h"

using namespace qrv;

namespace {

// Entry i is the controller that parameter i starts with. initMidi uses each entry unchecked as an
// index into midiParam, so entries must stay within 0 to 127; a repeated one would leave two
// parameters naming the same controller.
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

}  // namespace

// The half-step offset puts the value in the middle of its step: controller 20 gives 20.5 / 129,
// about 0.159, while kNoController falls to step 128 and gives 128.5 / 129, about 0.996.
float qrv::assignmentValue(long cc) {
  return long2float(isController(cc) ? cc : kUnassignedStep, kNumControllers + 1);
}

// Only empty tables are set up here. initMidi reports through the virtual controllerChanged, which
// during this constructor would still be the empty base version, so a derived constructor has to
// call it.
CSharedStore::CSharedStore(audioMasterCallback audioMaster, VstInt32 numPrograms,
                           VstInt32 numParams)
    : AudioEffectX(audioMaster, numPrograms, numParams),
      midiCC(new Relaxed<long>[kNumSoundParams]),
      midiParam(new Relaxed<long>[kNumControllers]) {
  for (int i = 0; i < kNumSoundParams; ++i) midiCC[i] = kNoController;
  for (int c = 0; c < kNumControllers; ++c) midiParam[c] = kNoController;
}

CSharedStore::~CSharedStore() {
  delete[] midiCC;
  delete[] midiParam;
}

// An editor without the learn interface, or no editor, leaves learnHooks null; endLearn and
// endCancel then only reset their own state.
void CSharedStore::setEditor(AEffEditor* newEditor) {
  AudioEffectX::setEditor(newEditor);
  learnHooks = dynamic_cast<CMidiLearnHooks*>(newEditor);
}

void CSharedStore::resume() { wantEvents(1); }

VstInt32 CSharedStore::canDo(char* text) {
  if (text && std::strcmp(text, "receiveVstMidiEvent") == 0) {
    char query[] = "sendVstMidiEvent";
    return canHostDo(query) == 1 ? 1 : 0;
  }
  return 0;
}

// Learn only notes the parameter here, and a later control change in processEvents completes it.
// Forget is carried out at once and ends after one parameter.
void CSharedStore::serveLearnAndForget(int param) {
  if (learnMode) learnParam = param;
  if (cancelMode) {
    detachMidiParam(param);
    endCancel();
  }
}

void CSharedStore::initMidi() {
  // The defaults fill 48 of the 128 entries; without this clearing, a controller learnt earlier
  // would go on driving its parameter.
  for (int c = 0; c < kNumControllers; ++c) midiParam[c] = kNoController;
  for (int i = 0; i < kNumSoundParams; ++i) {
    midiCC[i] = kDefaultControllers[i];
    midiParam[kDefaultControllers[i]] = i;
  }
  for (int i = 0; i < kNumSoundParams; ++i) controllerChanged(i);
}

// With the defaults, parameter 0 is on controller 20 and parameter 1 on 22: attachMidi(0, 22)
// frees controller 20, leaves parameter 1 without one, then links 0 and 22 in both tables. Each
// report follows the write to midiCC, because the 64-bit store's controllerChanged reads the new
// entry there.
void CSharedStore::attachMidi(int param, int cc) {
  if (!isParam(param) || !isController(cc)) return;
  // The parameter's previous controller stops driving it.
  const long old = midiCC[param];
  if (isController(old) && midiParam[old] == param) midiParam[old] = kNoController;
  // A controller taken over is removed from the parameter that held it.
  const long holder = midiParam[cc];
  if (isParam(holder) && holder != param) {
    midiCC[holder] = kNoController;
    controllerChanged(static_cast<int>(holder));
  }
  midiCC[param] = cc;
  midiParam[cc] = param;
  controllerChanged(param);
}

void CSharedStore::detachMidiParam(int param) {
  if (!isParam(param)) return;
  const long c = midiCC[param];
  midiCC[param] = kNoController;
  controllerChanged(param);
  if (isController(c) && midiParam[c] == param) midiParam[c] = kNoController;
}

void CSharedStore::detachMidiCC(int cc) {
  if (!isController(cc)) return;
  const long p = midiParam[cc];
  midiParam[cc] = kNoController;
  if (isParam(p) && midiCC[p] == cc) {
    midiCC[p] = kNoController;
    controllerChanged(static_cast<int>(p));
  }
}

long CSharedStore::getMidiCC(int param) {
  if (!isParam(param)) return kNoController;
  return midiCC[param];
}

long CSharedStore::getMidiParam(int cc) {
  if (!isController(cc)) return kNoController;
  const long p = midiParam[cc];
  if (isParam(p) && midiCC[p] != kNoController) return p;
  return kNoController;
}

bool CSharedStore::getMidiActivity() { return false; }

void CSharedStore::beginLearn() {
  // -1 is no valid parameter, so control changes teach nothing until a sound parameter has been
  // chosen.
  learnParam = -1;
  learnMode = true;
}

void CSharedStore::endLearn() {
  learnMode = false;
  learnParam = -1;
  if (learnHooks) learnHooks->endLearn();
}

void CSharedStore::setLearnParam(int param) { learnParam = param; }

void CSharedStore::beginCancel() { cancelMode = true; }

void CSharedStore::endCancel() {
  cancelMode = false;
  if (learnHooks) learnHooks->endCancel();
}

void CSharedStore::assignThroughParameter(int param, float value) {
  const long c = float2long(value, kNumControllers + 1);
  // Step 128 needs its own branch: attachMidi ignores it as no controller, which would leave the
  // old assignment in place.
  if (c == kUnassignedStep) {
    detachMidiParam(param);
  } else {
    attachMidi(param, static_cast<int>(c));
  }
}

VstInt32 CSharedStore::processEvents(VstEvents* events) {
  if (!events) return 1;
  for (VstInt32 e = 0; e < events->numEvents; ++e) {
    const VstEvent* event = events->events[e];
    if (!event) break;
    if (event->type != kVstMidiType) continue;
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
    const auto status = static_cast<unsigned char>(midi->midiData[0]);
    const auto data1 = static_cast<unsigned char>(midi->midiData[1]);
    const auto data2 = static_cast<unsigned char>(midi->midiData[2]);
    // The low four bits are the channel, so control changes count on all 16 channels: 0xB0 and
    // 0xB5 both pass.
    if ((status & 0xF0) != 0xB0) continue;
    if (data1 & 0x80) continue;  // no controller number
    const int c = data1;
    // Read once, so that the parameter checked is the one attached even if another thread changes
    // learnParam meanwhile.
    const long target = learnParam;
    if (learnMode && isParam(target) && c <= kLastLearnableController) {
      for (int i = 0; i < kNumSoundParams; ++i)
        if (midiCC[i] == c && i != target) {
          midiCC[i] = kNoController;
          controllerChanged(i);
        }
      attachMidi(static_cast<int>(target), c);
      endLearn();
    }
    // The message that completes a learn also sets the parameter, since midiParam already names it
    // by now.
    const long p = midiParam[c];
    if (!isParam(p)) continue;
    const float value = (data2 & 0x80) ? 0.f : static_cast<float>(data2) / 127.f;
    setParameter(static_cast<VstInt32>(p), value);
  }
  return 1;
}

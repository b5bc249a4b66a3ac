// AudioEffectX: the 2.x requests of the dispatcher and the host services.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/vst/audioeffect.h"
#include "platform/vst/dispatchtext.h"

using qrv::vst::copyBounded;
using qrv::vst::kLocalTextBytes;
using qrv::vst::replyText;

namespace {

// A terminated local copy of text the host passed: its length is never trusted.
struct HostText {
  // Text longer than 255 characters is cut there, and a null pointer gives an empty string.
  // Handlers taking a char* work on this copy, never on the host's memory.
  explicit HostText(const void* ptr) {
    copyBounded(text, static_cast<const char*>(ptr), sizeof text);
  }
  char text[kLocalTextBytes];
};

// Clamps before narrowing. Where VstIntPtr has 64 bits, a plain cast would turn 4294967296 into 0;
// here it becomes 2147483647.
VstInt32 toInt32(VstIntPtr value) {
  return static_cast<VstInt32>(std::clamp<VstIntPtr>(value, INT32_MIN, INT32_MAX));
}

// Key modifiers travel in the float argument; a host's garbage there must not become UB.
VstInt32 modifiers(float opt) {
  // A fraction is dropped, so 2.7 gives 2. NaN, infinities and magnitudes from 65536 up give 0, as
  // if no modifier were held.
  return std::isfinite(opt) && std::fabs(opt) < 65536.f ? static_cast<VstInt32>(opt) : 0;
}

}  // namespace

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms,
                           VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

// Requests with a case here are answered by the virtual operations of this class or by the editor;
// the rest go on to the base dispatcher. Pointers and parameter indices are tested before an
// override sees them, and bool results become 1 or 0.
VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt) {
  // Tested against the count in the record. With 96 parameters, index 95 passes, while 96 and -1
  // are answered 0 without calling the override.
  const bool validParam = index >= 0 && index < cEffect.numParams;
  switch (opcode) {
    case effProcessEvents:
      return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
      return validParam && canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter: {
      if (!validParam || !ptr) return 0;
      HostText text(ptr);
      return string2parameter(index, text.text) ? 1 : 0;
    }
    case effGetProgramNameIndexed:
      // The program number arrives in index and the category in value, the reverse of the order
      // the override takes them in.
      return replyText(opcode, ptr, [=, this](char* text) {
        return getProgramNameIndexed(toInt32(value), index, text) ? 1 : 0;
      });
    case effGetInputProperties:
      // Only the pointer is tested here. The pin index is passed on as the host sent it, so an
      // override must check its range.
      return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
      return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effSetBypass:
      return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
      // The override may fill a 256-byte local buffer, but at most 31 characters and a terminator
      // reach the host for this opcode. Its result and its text are independent: text written
      // before returning false is still copied.
      return replyText(opcode, ptr, [this](char* text) { return getEffectName(text) ? 1 : 0; });
    case effGetVendorString:
      return replyText(opcode, ptr, [this](char* text) { return getVendorString(text) ? 1 : 0; });
    case effGetProductString:
      return replyText(opcode, ptr, [this](char* text) { return getProductString(text) ? 1 : 0; });
    case effGetVendorVersion:
      return getVendorVersion();
    case effVendorSpecific:
      return vendorSpecific(index, value, ptr, opt);
    case effCanDo: {
      if (!ptr) return 0;
      HostText text(ptr);
      // Passed on as a number, not reduced to 1 or 0, because -1 is a distinct answer.
      return canDo(text.text);
    }
    case effGetTailSize:
      return getTailSize();
    case effGetParameterProperties:
      return validParam && ptr &&
                     getParameterProperties(index, static_cast<VstParameterProperties*>(ptr))
                 ? 1
                 : 0;
    case effGetVstVersion:
      return getVstVersion();
    case effEditKeyDown:
      // The character travels in index, the virtual key in value and the modifiers in opt. Without
      // an editor the key counts as unused.
      return editor && editor->onKeyDown(index, toInt32(value), modifiers(opt)) ? 1 : 0;
    case effEditKeyUp:
      return editor && editor->onKeyUp(index, toInt32(value), modifiers(opt)) ? 1 : 0;
    case effSetEditKnobMode:
      return editor && editor->setKnobMode(toInt32(value)) ? 1 : 0;
    case effBeginSetProgram:
      return beginSetProgram() ? 1 : 0;
    case effEndSetProgram:
      return endSetProgram() ? 1 : 0;
    case effStartProcess:
      return startProcess();
    case effStopProcess:
      return stopProcess();
    case effSetTotalSampleToProcess:
      return value;
    case effSetProcessPrecision:
      return setProcessPrecision(toInt32(value)) ? 1 : 0;
    case effGetNumMidiInputChannels:
      return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
      return getNumMidiOutputChannels();
#if QRV_VST_DEPRECATED
    case effGetNumProgramCategories:
    case effConnectInput:
    case effConnectOutput:
    case effKeysRequired:
      return 1;
    case effSetBlockSizeAndSampleRate:
      // Sent through the base dispatcher, so the block size gets the same handling as a separate
      // effSetBlockSize request. The sample rate follows in opt.
      AudioEffect::dispatcher(effSetBlockSize, 0, value, nullptr, 0.f);
      setSampleRate(opt);
      return 1;
#endif
    default:
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) {
  // The host answers with an address in integer form. The 0 that callHost gives without a callback
  // turns into nullptr, so callers must test the result.
  return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::wantEvents(VstInt32 filter) {
  return callHost(audioMasterWantMidi, 0, filter) != 0;
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
  // Only an answer of exactly 1 counts as success, unlike the other bool services here, which
  // accept any nonzero value.
  return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

VstInt32 AudioEffectX::canHostDo(char* text) {
  return text ? toInt32(callHost(audioMasterCanDo, 0, 0, text)) : 0;
}

// The pin query answers 0 for "connected".
bool AudioEffectX::isInputConnected(VstInt32 input) {
  // The callback is tested first because callHost answers 0 without one, which would read as
  // connected. The value argument selects the side: 0 for inputs, 1 for outputs.
  return audioMaster && callHost(audioMasterPinConnected, input, 0) == 0;
}

bool AudioEffectX::isOutputConnected(VstInt32 output) {
  return audioMaster && callHost(audioMasterPinConnected, output, 1) == 0;
}

VstInt32 AudioEffectX::getInputLatency() { return toInt32(callHost(audioMasterGetInputLatency)); }

VstInt32 AudioEffectX::getOutputLatency() { return toInt32(callHost(audioMasterGetOutputLatency)); }

double AudioEffectX::updateSampleRate() {
  const VstIntPtr rate = callHost(audioMasterGetSampleRate);
  // Writes the field directly without calling setSampleRate, so an override of that method does
  // not learn of the change. An answer of 0 or less keeps the former rate.
  if (rate > 0) sampleRate = static_cast<float>(rate);
  return sampleRate;
}

VstInt32 AudioEffectX::updateBlockSize() {
  const VstIntPtr size = callHost(audioMasterGetBlockSize);
  // As with the rate, the field is set without going through setBlockSize, and an answer of 0 or
  // less leaves it alone.
  if (size > 0) blockSize = toInt32(size);
  return blockSize;
}

// Hosts write into a large local buffer; the caller's gets a bounded copy. Some hosts fill the
// text but answer 0, so any text counts as an answer.
bool AudioEffectX::askHostString(VstInt32 opcode, char* text, std::size_t bytes) {
  if (!text) return false;
  // Zero-filled, so a host that writes nothing leaves an empty string, which the final test can
  // tell from an answer.
  char local[kLocalTextBytes] = {};
  const bool answered = callHost(opcode, 0, 0, local) != 0;
  // A host may fill all 256 bytes without a terminator; this bounds the text before it is read.
  local[kLocalTextBytes - 1] = 0;
  // Copied even when the host gave no answer, so the caller's buffer then holds an empty string
  // instead of its old content.
  copyBounded(text, local, bytes);
  return answered || local[0] != 0;
}

bool AudioEffectX::getHostVendorString(char* text) {
  return askHostString(audioMasterGetVendorString, text, kVstMaxVendorStrLen);
}

bool AudioEffectX::getHostProductString(char* text) {
  return askHostString(audioMasterGetProductString, text, kVstMaxProductStrLen);
}

VstInt32 AudioEffectX::getHostVendorVersion() {
  return toInt32(callHost(audioMasterGetVendorVersion));
}

bool AudioEffectX::ioChanged() { return callHost(audioMasterIOChanged) != 0; }

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
  // The width travels in index and the height in value.
  return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

// Opens a parameter gesture, which endEdit with the same index must close; automated changes
// belong between the two.
bool AudioEffectX::beginEdit(VstInt32 index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffectX::endEdit(VstInt32 index) { return callHost(audioMasterEndEdit, index) != 0; }

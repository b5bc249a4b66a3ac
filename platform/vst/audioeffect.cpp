// AudioEffect: the record handed to the host, its C entry points, the base dispatcher and the
// scratch memory of the accumulating entry.
#include "platform/vst/audioeffect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/vst/dispatchtext.h"
#include "platform/vst/vstmain.h"

using qrv::vst::copyBounded;
using qrv::vst::kProgramNameBytes;
using qrv::vst::replyText;

namespace {

// Longer blocks are accumulated in pieces, so a huge block size does not mean huge scratch.
constexpr VstInt32 kMaxScratchFrames = 4096;
// Stereo until setNumInputs or setNumOutputs says otherwise.
constexpr VstInt32 kDefaultInputs = 2;
constexpr VstInt32 kDefaultOutputs = 2;

// Guards indexes that come from the host: with 8 parameters 0 to 7 pass, -1 and 8 do not, and with
// none every index fails.
bool validParameter(const AEffect& e, VstInt32 index) { return index >= 0 && index < e.numParams; }

}  // namespace

// Private access for the C entry points.
struct AudioEffectEntry {
  static void accumulate(AudioEffect& fx, float** inputs, float** outputs, VstInt32 frames) {
    fx.accumulate(inputs, outputs, frames);
  }
};

extern "C" {

// The record lies inside the AudioEffect, so after effClose both e and fx are gone; nothing here
// may touch either once dispatcher has returned.
QRV_HOST_ENTRY static VstIntPtr qrvDispatcherEntry(AEffect* e, VstInt32 opcode, VstInt32 index,
                                                   VstIntPtr value, void* ptr, float opt) {
  AudioEffect* fx = AudioEffect::fromAEffect(e);
  if (!fx) return 0;
  // Nothing may unwind into the host.
  try {
    return fx->dispatcher(opcode, index, value, ptr, opt);
  } catch (...) {
    return 0;
  }
}

// The accumulating entry: accumulate renders through processReplacing into scratch memory and adds
// the result to the host's outputs.
QRV_HOST_ENTRY static void qrvProcessEntry(AEffect* e, float** inputs, float** outputs,
                                           VstInt32 frames) {
  if (AudioEffect* fx = AudioEffect::fromAEffect(e))
    AudioEffectEntry::accumulate(*fx, inputs, outputs, frames);
}

QRV_HOST_ENTRY static void qrvProcessReplacingEntry(AEffect* e, float** inputs, float** outputs,
                                                    VstInt32 frames) {
  if (AudioEffect* fx = AudioEffect::fromAEffect(e)) fx->processReplacing(inputs, outputs, frames);
}

QRV_HOST_ENTRY static void qrvProcessDoubleReplacingEntry(AEffect* e, double** inputs,
                                                          double** outputs, VstInt32 frames) {
  if (AudioEffect* fx = AudioEffect::fromAEffect(e))
    fx->processDoubleReplacing(inputs, outputs, frames);
}

// The index is checked here against the record's count, so setParameter does not see an
// out-of-range one from the host. Direct calls, such as the one in setParameterAutomated, skip
// this check.
QRV_HOST_ENTRY static void qrvSetParameterEntry(AEffect* e, VstInt32 index, float value) {
  AudioEffect* fx = AudioEffect::fromAEffect(e);
  if (fx && validParameter(*e, index)) fx->setParameter(index, value);
}

// An unknown index or a missing effect reads as 0.
QRV_HOST_ENTRY static float qrvGetParameterEntry(AEffect* e, VstInt32 index) {
  AudioEffect* fx = AudioEffect::fromAEffect(e);
  return fx && validParameter(*e, index) ? fx->getParameter(index) : 0.f;
}

}  // extern "C"

// cEffect{} zeroes the record first, so fields not assigned below, flags among them, start at 0;
// features are announced later through canProcessReplacing, setEditor and the like.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams), cEffect{} {
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = qrvDispatcherEntry;
  cEffect.process = qrvProcessEntry;
  cEffect.setParameter = qrvSetParameterEntry;
  cEffect.getParameter = qrvGetParameterEntry;
  cEffect.processReplacing = qrvProcessReplacingEntry;
  cEffect.processDoubleReplacing = qrvProcessDoubleReplacingEntry;
  cEffect.numPrograms = numPrograms;
  cEffect.numParams = numParams;
  cEffect.numInputs = kDefaultInputs;
  cEffect.numOutputs = kDefaultOutputs;
  cEffect.ioRatio = 1.f;
  // Stored as an AudioEffect*, the exact type that fromAEffect casts back to; a pointer to another
  // base or to a derived class could differ in address.
  cEffect.object = this;
  cEffect.version = 1;
  // Has to follow the pin counts, because the buffers are sized from cEffect.numInputs and
  // cEffect.numOutputs.
  sizeAccumulateScratch(blockSize);
}

// The effect owns its editor, so one passed to setEditor must come from new and must not be
// deleted elsewhere.
AudioEffect::~AudioEffect() { delete editor; }

AudioEffect* AudioEffect::fromAEffect(AEffect* e) {
  return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

// Without a host callback every request answers 0, so callers cannot tell "no host" from a host
// that replied 0.
VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt) const {
  // The host gets the record it was handed, which it never sees as const.
  return audioMaster ? audioMaster(const_cast<AEffect*>(&cEffect), opcode, index, value, ptr, opt)
                     : 0;
}

// Turns each opcode into a call of the matching method, checking indexes and pointers where the
// case needs it. Opcodes without a case, effCanDo for example, answer 0.
VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    // Ends the object's life, so it must have been created with new. Nothing may use a member
    // after the delete, and the host's record goes with it.
    case effClose:
      close();
      delete this;
      return 1;
    case effSetProgram:
      // Compared at full width before narrowing: on x86_64 a value of 4294967296 would otherwise
      // become program 0.
      if (value >= 0 && value < cEffect.numPrograms) setProgram(static_cast<VstInt32>(value));
      return 0;
    case effGetProgram:
      return getProgram();
    // setProgramName works on a local copy limited to kProgramNameBytes, not on the host's memory.
    case effSetProgramName: {
      if (!ptr) return 0;
      char name[kProgramNameBytes];
      copyBounded(name, static_cast<const char*>(ptr), sizeof name);
      setProgramName(name);
      return 0;
    }
    case effGetProgramName:
      return replyText(opcode, ptr, [this](char* text) {
        getProgramName(text);
        return 0;
      });
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
      // One reply serves three opcodes, told apart inside. A bad index writes no text.
      return replyText(opcode, ptr, [=, this](char* text) {
        if (!validParameter(cEffect, index)) return 0;
        if (opcode == effGetParamLabel) getParameterLabel(index, text);
        if (opcode == effGetParamDisplay) getParameterDisplay(index, text);
        if (opcode == effGetParamName) getParameterName(index, text);
        return 0;
      });
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      // Allocating here keeps allocation out of accumulate. The scratch follows the block size up
      // to 4096 frames: 512 gives 512, 65536 gives 4096, and 0 gives 1.
      sizeAccumulateScratch(static_cast<VstInt32>(std::clamp<VstIntPtr>(value, 0, INT32_MAX)));
      setBlockSize(static_cast<VstInt32>(value));
      return 0;
    case effMainsChanged:
      if (value)
        resume();
      else
        suspend();
      return 0;
    // The answer is cleared first, so a failure leaves the host a null pointer rather than an old
    // one. On success it points to editorRect, a copy inside the effect that stays valid whatever
    // the editor does with its own rectangle; the next request overwrites it.
    case effEditGetRect: {
      if (!ptr) return 0;
      ERect* rect = nullptr;
      ERect** answer = static_cast<ERect**>(ptr);
      *answer = nullptr;
      if (!editor || !editor->getRect(&rect) || !rect) return 0;
      editorRect = *rect;
      *answer = &editorRect;
      return 1;
    }
    case effEditOpen:
      // Without the host's window there is nothing to open in.
      return ptr && editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
      if (!editor) return 0;
      editor->close();
      return 1;
    case effEditIdle:
      if (!editor) return 0;
      editor->idle();
      return 1;
    // Index 1 asks for the current program, any other index for the whole bank. The pointer is
    // cleared before getChunk runs, so it is null if getChunk stores nothing.
    case effGetChunk: {
      if (!ptr) return 0;
      void** data = static_cast<void**>(ptr);
      *data = nullptr;
      return getChunk(data, index == 1);
    }
    case effSetChunk:
      // Nothing to load is a chunk refused, as setChunk refuses a wrong one.
      if (!ptr || value <= 0 || value > INT32_MAX) return -1;
      return setChunk(ptr, static_cast<VstInt32>(value), index == 1);
#if QRV_VST_DEPRECATED
    // When QRV_VST_DEPRECATED is 0 these opcodes fall to the default and answer 0.
    case effEditDraw:
      if (editor) editor->draw(static_cast<ERect*>(ptr));
      return 0;
    case effEditMouse:
      return editor ? editor->mouse(index, static_cast<VstInt32>(value)) : 0;
    case effEditKey:
      return editor ? editor->key(static_cast<VstInt32>(value)) : 0;
    case effEditTop:
      if (editor) editor->top();
      return 0;
    case effEditSleep:
      if (editor) editor->sleep();
      return 0;
    case effIdentify:
      // 0x4E764566, or 1316373862.
      return vstFourCC('N', 'v', 'E', 'f');
#endif
    default:
      return 0;
  }
}

// Keeps the current piece length and resizes the pointer tables. No lock is taken, so this must
// not overlap a running accumulate; the same holds for setNumOutputs and effSetBlockSize.
void AudioEffect::setNumInputs(VstInt32 inputs) {
  cEffect.numInputs = inputs;
  sizeAccumulateScratch(accumulateScratchFrames);
}

// Going from 2 to 8 outputs at 512 frames grows the scratch from 1024 to 4096 floats.
void AudioEffect::setNumOutputs(VstInt32 outputs) {
  cEffect.numOutputs = outputs;
  sizeAccumulateScratch(accumulateScratchFrames);
}

// Changes one bit and leaves the rest of flags alone; the entry pointer stays in the record either
// way.
void AudioEffect::canProcessReplacing(bool state) {
  cEffect.flags =
      state ? cEffect.flags | effFlagsCanReplacing : cEffect.flags & ~effFlagsCanReplacing;
}

void AudioEffect::canDoubleReplacing(bool state) {
  cEffect.flags = state ? cEffect.flags | effFlagsCanDoubleReplacing
                        : cEffect.flags & ~effFlagsCanDoubleReplacing;
}

// Tells the host to save and load state through effGetChunk and effSetChunk.
void AudioEffect::programsAreChunks(bool state) {
  cEffect.flags =
      state ? cEffect.flags | effFlagsProgramChunks : cEffect.flags & ~effFlagsProgramChunks;
}

// Hosts learn of the editor from the flag, so pointer and flag change together.
void AudioEffect::setEditor(AEffEditor* newEditor) {
  editor = newEditor;
  cEffect.flags =
      newEditor ? cEffect.flags | effFlagsHasEditor : cEffect.flags & ~effFlagsHasEditor;
}

// Applies the value first, so a host that reads the parameter back during the callback gets the
// new one.
void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::masterIdle() { callHost(audioMasterIdle); }

VstInt32 AudioEffect::getMasterVersion() {
  return static_cast<VstInt32>(callHost(audioMasterVersion));
}

VstInt32 AudioEffect::getCurrentUniqueId() {
  return static_cast<VstInt32>(callHost(audioMasterCurrentId));
}

// Sizes the scratch (outputs times frames) and both pointer tables. New buffers are built aside
// and swapped in once all exist, so a failed allocation changes nothing and the sizes still agree
// with accumulateScratchFrames.
void AudioEffect::sizeAccumulateScratch(VstInt32 frames) {
  // The lower bound of 1 keeps accumulate moving: with pieces of 0 frames its loop would not end.
  const VstInt32 pieceFrames = std::clamp<VstInt32>(frames, 1, kMaxScratchFrames);
  const auto outputs = static_cast<std::size_t>(std::max<VstInt32>(cEffect.numOutputs, 0));
  const auto inputs = static_cast<std::size_t>(std::max<VstInt32>(cEffect.numInputs, 0));
  try {
    std::vector<float> scratch(outputs * static_cast<std::size_t>(pieceFrames));
    std::vector<float*> in(inputs), out(outputs);
    accumulateScratch.swap(scratch);
    accumulateInputs.swap(in);
    accumulateOutputs.swap(out);
    accumulateScratchFrames = pieceFrames;
  } catch (const std::bad_alloc&) {
    // The old scratch stays; the accumulating entry skips pin counts it was not sized for.
  } catch (const std::length_error&) {
  }
}

// Renders the block piece by piece into scratch and adds each piece to the outputs.
// processReplacing must fill every output sample of a piece, because the scratch is not cleared
// and leftovers would be added.
void AudioEffect::accumulate(float** inputs, float** outputs, VstInt32 sampleFrames) {
  const VstInt32 numOut = cEffect.numOutputs;
  const VstInt32 numIn = cEffect.numInputs;
  if (sampleFrames <= 0) return;
  if (numOut <= 0 || !outputs) {
    processReplacing(inputs, outputs, sampleFrames);  // nothing to add to
    return;
  }
  if (accumulateOutputs.size() != static_cast<std::size_t>(numOut) ||
      accumulateInputs.size() != static_cast<std::size_t>(std::max<VstInt32>(numIn, 0)))
    return;  // pin counts changed without resizing; adding nothing is the safe answer

  // Channels sit one after another at this fixed distance, even when the last piece is shorter:
  // with 512 frames channel 1 starts at float 512.
  const auto stride = static_cast<std::size_t>(accumulateScratchFrames);
  for (VstInt32 done = 0; done < sampleFrames;) {
    // With 4096 scratch frames, a block of 10000 runs as 4096, 4096 and 1808.
    const VstInt32 n = std::min(sampleFrames - done, accumulateScratchFrames);
    // The offsets go into the effect's own table, leaving the host's array unchanged; an
    // unconnected input stays null.
    for (VstInt32 i = 0; i < numIn; ++i)
      accumulateInputs[static_cast<std::size_t>(i)] =
          inputs && inputs[i] ? inputs[i] + done : nullptr;
    // Filled again for each piece, in case processReplacing moved the pointers it was given.
    for (VstInt32 c = 0; c < numOut; ++c)
      accumulateOutputs[static_cast<std::size_t>(c)] =
          accumulateScratch.data() + static_cast<std::size_t>(c) * stride;
    processReplacing(inputs ? accumulateInputs.data() : nullptr, accumulateOutputs.data(), n);
    // Adding starts after the piece is rendered, so a host may pass one buffer as both input and
    // output. A null output is rendered but dropped.
    for (VstInt32 c = 0; c < numOut; ++c) {
      float* out = outputs[c];
      if (!out) continue;
      const float* piece = accumulateScratch.data() + static_cast<std::size_t>(c) * stride;
      for (VstInt32 k = 0; k < n; ++k) out[done + k] += piece[k];
    }
    done += n;
  }
}

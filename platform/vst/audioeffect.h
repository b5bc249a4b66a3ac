// Plug-in side of the VST 2.4 interface: the base classes an effect derives from. The dispatcher
// turns each host request into one of the virtual operations below; an effect overrides what it
// needs. Build switch QRV_VST_DEPRECATED (0 by default) enables the older handling of requests the
// 2.4 interface deprecated; without it they are answered 0.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/vst/aeffect.h"

#ifndef QRV_VST_DEPRECATED
#define QRV_VST_DEPRECATED 0
#endif

class AudioEffect;

// The editor an effect may own. The effect's destructor deletes it.
class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
  virtual ~AEffEditor() = default;

  virtual AudioEffect* getEffect() { return effect; }
  // Stores a pointer to an ERect that stays valid as long as the editor; true when it has one.
  virtual bool getRect(ERect** rect) {
    *rect = nullptr;
    return false;
  }
  // ptr: the host's parent window (an X11 Window id on Linux).
  virtual bool open(void* ptr) {
    systemWindow = ptr;
    return false;
  }
  virtual void close() { systemWindow = nullptr; }
  virtual bool isOpen() { return systemWindow != nullptr; }
  virtual void idle() {}
  // Keys from effEditKeyDown/Up; true when the editor used the key.
  virtual bool onKeyDown(VstInt32 /*character*/, VstInt32 /*virtualKey*/, VstInt32 /*modifiers*/) {
    return false;
  }
  virtual bool onKeyUp(VstInt32 /*character*/, VstInt32 /*virtualKey*/, VstInt32 /*modifiers*/) {
    return false;
  }
  virtual bool setKnobMode(VstInt32 /*mode*/) { return false; }

#if QRV_VST_DEPRECATED
  virtual void draw(ERect* /*rect*/) {}
  virtual VstInt32 mouse(VstInt32 /*x*/, VstInt32 /*y*/) { return 0; }
  virtual VstInt32 key(VstInt32 /*keyCode*/) { return 0; }
  virtual void top() {}
  virtual void sleep() {}
#endif

 protected:
  AudioEffect* effect;
  void* systemWindow = nullptr;
};

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
  virtual ~AudioEffect();  // deletes the editor

  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  // The host request entry: one call per dispatcher opcode.
  virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                               float opt);

  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}

  virtual void setSampleRate(float newRate) { sampleRate = newRate; }
  virtual void setBlockSize(VstInt32 newSize) { blockSize = newSize; }

  // Replacing processing: outputs are overwritten. The accumulating `process` entry of the
  // record calls this into scratch memory and adds the result.
  virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
  virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/,
                                      VstInt32 /*sampleFrames*/) {}

  virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
  virtual float getParameter(VstInt32 /*index*/) { return 0; }
  // setParameter, then reports the value to the host as automation.
  virtual void setParameterAutomated(VstInt32 index, float value);

  virtual VstInt32 getProgram() { return curProgram; }
  virtual void setProgram(VstInt32 program) { curProgram = program; }
  virtual void setProgramName(char* /*name*/) {}
  virtual void getProgramName(char* name) { *name = 0; }

  virtual void getParameterLabel(VstInt32 /*index*/, char* label) { *label = 0; }
  virtual void getParameterDisplay(VstInt32 /*index*/, char* text) { *text = 0; }
  virtual void getParameterName(VstInt32 /*index*/, char* text) { *text = 0; }

  // Stores a pointer to the effect's own buffer in *data; returns its size in bytes (0: none).
  virtual VstInt32 getChunk(void** /*data*/, bool /*isPreset*/ = false) { return 0; }
  virtual VstInt32 setChunk(void* /*data*/, VstInt32 /*byteSize*/, bool /*isPreset*/ = false) {
    return 0;
  }

  // Record set-up, for the constructor of a derived effect.
  virtual void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
  virtual void setNumInputs(VstInt32 inputs);
  virtual void setNumOutputs(VstInt32 outputs);
  virtual void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
  virtual void canProcessReplacing(bool state = true);
  virtual void canDoubleReplacing(bool state = true);
  virtual void programsAreChunks(bool state = true);
  // Sets or clears effFlagsHasEditor. The previous editor is not deleted; the caller owns it.
  virtual void setEditor(AEffEditor* newEditor);

  virtual float getSampleRate() { return sampleRate; }
  virtual VstInt32 getBlockSize() { return blockSize; }
  virtual AEffect* getAeffect() { return &cEffect; }
  virtual AEffEditor* getEditor() { return editor; }
  virtual VstInt32 getMasterVersion();  // the host's interface version, 0 when unknown
  // Gives the host its idle (audioMasterIdle) while the plug-in holds the interface thread.
  virtual void masterIdle();
  virtual VstInt32 getCurrentUniqueId();

  // Value formatting into text of at most maxLen bytes, terminator included, independent of the
  // process locale. float2string is "%.2f" (fewer decimals when that does not fit, else "Huge!");
  // int2string "%d" or "Huge!"; dB2string takes a linear gain ("-oo" at or below 0); Hz2string
  // and ms2string take a duration in samples at the current sample rate.
  virtual void dB2string(float value, char* text, VstInt32 maxLen);
  virtual void Hz2string(float samples, char* text, VstInt32 maxLen);
  virtual void ms2string(float samples, char* text, VstInt32 maxLen);
  virtual void float2string(float value, char* text, VstInt32 maxLen);
  virtual void int2string(VstInt32 value, char* text, VstInt32 maxLen);

  // The instance behind an AEffect record handed to the host.
  static AudioEffect* fromAEffect(AEffect* e);

 protected:
  audioMasterCallback audioMaster;
  AEffEditor* editor = nullptr;
  float sampleRate = 44100.f;
  VstInt32 blockSize = 1024;  // also the initial size of the accumulating scratch
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 curProgram = 0;
  AEffect cEffect;

  // Calls the host back, when there is a host callback; 0 otherwise.
  VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0) const;

 private:
  // Sizes the scratch of the accumulating entry for `frames` (capped) and the current pin
  // counts. Never called on the audio thread.
  void sizeAccumulateScratch(VstInt32 frames);
  // The accumulating entry: processReplacing into scratch, in scratch-sized pieces, then adds.
  void accumulate(float** inputs, float** outputs, VstInt32 sampleFrames);

  std::vector<float> accumulateScratch;  // numOutputs channels of accumulateScratchFrames
  std::vector<float*> accumulateInputs;  // per-piece input pointers
  std::vector<float*> accumulateOutputs;
  VstInt32 accumulateScratchFrames = 0;
  ERect editorRect{};  // the rectangle handed to the host: valid as long as the instance
  friend struct AudioEffectEntry;
};

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                       float opt) override;

  // Requests the effect answers.
  virtual bool canParameterBeAutomated(VstInt32 /*index*/) { return true; }
  virtual bool string2parameter(VstInt32 /*index*/, char* /*text*/) { return false; }
  virtual bool getProgramNameIndexed(VstInt32 /*category*/, VstInt32 /*index*/, char* /*text*/) {
    return false;
  }
  virtual bool getInputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) {
    return false;
  }
  virtual bool getOutputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) {
    return false;
  }
  virtual bool getParameterProperties(VstInt32 /*index*/, VstParameterProperties* /*p*/) {
    return false;
  }
  virtual VstInt32 getPlugCategory() { return kPlugCategEffect; }
  virtual bool getEffectName(char* /*name*/) { return false; }
  virtual bool getVendorString(char* /*text*/) { return false; }
  virtual bool getProductString(char* /*text*/) { return false; }
  virtual VstInt32 getVendorVersion() { return 0; }
  virtual VstIntPtr vendorSpecific(VstInt32 /*lArg*/, VstIntPtr /*lArg2*/, void* /*ptrArg*/,
                                   float /*floatArg*/) {
    return 0;
  }
  // 1 yes, -1 no, 0 unknown.
  virtual VstInt32 canDo(char* /*text*/) { return 0; }
  virtual VstInt32 getVstVersion() { return 2400; }
  virtual VstInt32 getTailSize() { return 0; }
  virtual bool setBypass(bool /*onOff*/) { return false; }
  virtual bool setProcessPrecision(VstInt32 precision) {
    return precision == kVstProcessPrecision32;
  }
  virtual VstInt32 processEvents(VstEvents* /*events*/) { return 0; }
  virtual VstInt32 startProcess() { return 0; }
  virtual VstInt32 stopProcess() { return 0; }
  virtual bool beginSetProgram() { return false; }
  virtual bool endSetProgram() { return false; }
  virtual VstInt32 getNumMidiInputChannels() { return 0; }
  virtual VstInt32 getNumMidiOutputChannels() { return 0; }

  // Host services. Each answers 0, false or nullptr when there is no host callback.
  // The host's time record (valid until the next request) or nullptr; filter: kVst...Valid bits.
  virtual VstTimeInfo* getTimeInfo(VstInt32 filter);
  virtual bool wantEvents(VstInt32 filter = 1);
  virtual bool sendVstEventsToHost(VstEvents* events);
  virtual VstInt32 canHostDo(char* text);         // 1 yes, -1 no, 0 unknown
  virtual bool isInputConnected(VstInt32 input);  // false without a host
  virtual bool isOutputConnected(VstInt32 output);
  virtual VstInt32 getInputLatency();
  virtual VstInt32 getOutputLatency();
  virtual double updateSampleRate();  // asks the host, keeps its answer when positive
  virtual VstInt32 updateBlockSize();
  // text: a buffer of kVstMaxVendorStrLen (kVstMaxProductStrLen) bytes, always terminated.
  virtual bool getHostVendorString(char* text);
  virtual bool getHostProductString(char* text);
  virtual VstInt32 getHostVendorVersion();
  virtual bool ioChanged();
  virtual bool sizeWindow(VstInt32 width, VstInt32 height);
  virtual bool updateDisplay();
  virtual bool beginEdit(VstInt32 index);
  virtual bool endEdit(VstInt32 index);

 private:
  bool askHostString(VstInt32 opcode, char* text, std::size_t bytes);
};

// The one factory an effect project supplies; VSTPluginMain calls it with the host callback.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

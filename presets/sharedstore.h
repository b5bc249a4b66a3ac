// What both preset stores share: the one program the host sees, the number of the current
// preset, and the MIDI controller map with learn and forget (which controller drives which
// sound parameter, the application of control changes, the host's MIDI requests). Each store
// derives from it and adds its presets; the 64-bit store also keeps the saved assignment
// values, which it updates through controllerChanged.
#pragma once

#include "platform/vst/audioeffect.h"
#include "presets/bankview.h"
#include "presets/midilearnhooks.h"
#include "util/relaxed.h"

namespace qrv {
constexpr int kNumControllers = 128;
constexpr long kNoController = 999;  // the one "none" marker of both controller tables

// The value of assignment parameter 48 + i for controller cc: (cc + 0.5) / 129, and step 128
// ("not assigned") for none.
float assignmentValue(long cc);
}  // namespace qrv

class CSharedStore : public AudioEffectX {
 public:
  CSharedStore(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
  ~CSharedStore() override;

  void resume() override;  // asks the host for MIDI events
  VstInt32 processEvents(VstEvents* events) override;
  VstInt32 canDo(char* text) override;
  void setEditor(AEffEditor* newEditor) override;
  // The host's one program stands for whatever preset is current.
  VstInt32 getProgram() override { return 0; }
  void setProgram(VstInt32 /*program*/) override {}

  virtual long getPresetNo() { return curPreset; }
  bool isPresetLoading() const { return presetLoading; }

  virtual void attachMidi(int param, int cc);
  virtual void detachMidiParam(int param);
  virtual void detachMidiCC(int cc);
  virtual long getMidiCC(int param);
  virtual long getMidiParam(int cc);
  virtual bool getMidiActivity();
  virtual void beginLearn();
  virtual void endLearn();
  virtual void setLearnParam(int param);
  virtual void beginCancel();
  virtual void endCancel();
  virtual void initMidi();  // the default controllers

 protected:
  // Parameter i's controller changed (to a controller or to none).
  virtual void controllerChanged(int /*param*/) {}
  // The assignment through parameter 48 + param with a normalised value: step 128 of 129
  // removes the controller, any other step c gives it controller c.
  void assignThroughParameter(int param, float value);
  // A sound parameter was changed by hand: it becomes the one to learn, or forget takes its
  // controller.
  void serveLearnAndForget(int param);

  qrv::Relaxed<long> curPreset{0};
  qrv::Relaxed<bool> presetLoading{false};  // while a preset's values are applied
  qrv::Relaxed<long>* midiCC = nullptr;     // controller for parameter, 48 entries
  qrv::Relaxed<long>* midiParam = nullptr;  // parameter for controller, 128 entries
  qrv::Relaxed<bool> learnMode{false};
  qrv::Relaxed<long> learnParam{qrv::kNoController};
  qrv::Relaxed<bool> cancelMode{false};

 private:
  CMidiLearnHooks* learnHooks = nullptr;
};

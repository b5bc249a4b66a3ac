// The preset store of qrv27_i386: 61 CProgram objects, the current preset, and the MIDI
// controller map with learn and forget, whose default assignment lives in the user's
// preferences under "param000".."param047". The values of parameters 48 to 95 are not kept:
// they are computed from the map whenever they are read. There is no host chunk: the host
// saves and restores the 96 parameter values itself.
#pragma once

#include "presets/bankview.h"
#include "presets/i386/cprogram.h"
#include "presets/i386/presetbarhooks.h"
#include "presets/sharedstore.h"

namespace qrv {

// The bank view over the CProgram objects: names are terminated texts (a field is taken up to
// its first NUL), values are held to 0..1 as they are set.
class ProgramBank final : public BankView {
 public:
  ProgramBank(CProgram* programs, const Relaxed<long>& current)
      : programs(programs), current(current) {}
  long currentPreset() const override { return current; }
  void getName(int preset, PresetNameBytes& bytes) const override;
  void setName(int preset, const PresetNameBytes& bytes) override;
  float getValue(int preset, int param) const override;
  void setValue(int preset, int param, float value) override;

 private:
  CProgram* programs;
  const Relaxed<long>& current;
};

}  // namespace qrv

class CPresetSystemEffect : public CSharedStore {
 public:
  explicit CPresetSystemEffect(audioMasterCallback audioMaster);
  ~CPresetSystemEffect() override;

  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override = 0;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  void setEditor(AEffEditor* newEditor) override;
  virtual bool copyProgram(VstInt32 destination);  // answers false: there is one program

  virtual void setPresetNo(long n);
  virtual void setPresetName(const char* name);
  // The default controller map in the preferences.
  virtual void loadMidiDefaults();
  virtual void saveMidiDefaults();
  // setParameter, then the host sees begin edit, automate with what getParameter reports,
  // automate with value, end edit.
  virtual void setParameterAutomatedCapture(int index, float value);
  virtual void initPresets();

  // The store contract (presets/presetstore.h).
  qrv::BankView& bank() { return bankView; }
  const qrv::BankView& bank() const { return bankView; }
  void storeSoundParameter(VstInt32 index, float value) {
    CPresetSystemEffect::setParameter(index, value);
  }
  void startUpPresets() {}  // preset 0 is current without being applied
  static constexpr bool kRelinksAfterPresetLoad = false;
  static constexpr bool kHasChunk = false;

  // The 61 presets; the 32-bit editor base reads and writes them directly.
  CProgram* programs = nullptr;

 protected:
  PresetBarHooks* presetBar() const { return barHooks; }

 private:
  CProgram& current() { return programs[curPreset]; }

  PresetBarHooks* barHooks = nullptr;
  qrv::ProgramBank bankView;
};

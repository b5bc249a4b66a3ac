// The plug-in's editor on the 4.0-generation toolkit: the 875 x 171 panel of 64 controls over
// the panel bitmaps, with the preset panel of its base along the bottom. What the panel does
// (routing, mirror and link state, readout, meters and lamp) is the toolkit-free
// qrv::panel::PanelController (editor/panel/); this class builds the controls, implements the
// controller's two ports over them and forwards the toolkit's and the effect's calls.
//
// Threads: setParameter, setTempo, unLink and doLink run on any thread and only leave values in
// the controller's cells (editor/panel/panelcontroller.h); only the user-interface thread
// touches a control.
#pragma once

#include <cstdint>

#include "editor/panel/panelcontroller.h"
#include "editor/panel/tags.h"
#include "effect/qrveditorhooks.h"
#include "presets/editor/presetsystemeditor.h"
#include "resources/art/bitmap_table.h"

class CAbout;
class CAnimKnob;
class CBitmap;
class CInvisibleSlider;
class CMovieBitmap;
class QRV;
class QRVKickButton;
class QRVOnOffButton;
class QRVSwitch;
class QRVSwitchVert;

namespace qrv::editor {

constexpr int kNumControls = 64;
constexpr int kPanelWidth = art::kPanelWidth;
constexpr int kPanelHeight = art::kPanelHeight;

// The 45 panel bitmaps in the order open creates them.
inline constexpr int kBitmapIds[] = {128, 131, 132, 133, 134, 135, 137, 130, 136, 138, 139, 140,
                                     141, 142, 143, 144, 149, 145, 146, 147, 148, 150, 153, 151,
                                     154, 152, 158, 157, 159, 160, 155, 161, 164, 165, 163, 166,
                                     168, 167, 170, 169, 172, 171, 174, 173, 129};

}  // namespace qrv::editor

class Editor : public CPresetSystemEditor, public QRVEditorHooks {
 public:
  explicit Editor(QRV* effect);
  ~Editor() override;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Builds the panel inside the host's window (an X11 window id; nullptr: offscreen). False,
  // with nothing built, when that window does not exist or no X server can be reached.
  bool open(void* ptr) override;
  void close() override;

  // The mirror: the control of the parameter follows the effect (any thread).
  void setParameter(int index, float value) override;
  void setTempo(float tempoNorm) override;
  void unLink() override;
  void doLink() override;

  void valueChanged(CControl* control) override;
  void controlBeginEdit(CControl* control) override;
  void controlEndEdit(CControl* control) override;

  // The control of a tag 0 to 70, null for none or while closed. User-interface thread.
  CControl* control(long tag) const;
  bool linkedState() const { return panel.linked(); }
  long getEditTag() const { return panel.editTag(); }

 protected:
  void idleBeforeEvents() override;
  void idleBeforeDraw() override;

 private:
  // The controller's ports over this editor's controls and its effect.
  struct Controls final : qrv::panel::ControlPort {
    explicit Controls(Editor& e) : editor(e) {}
    bool exists(long tag) const override;
    float value(long tag) const override;
    void set(long tag, float v) override;
    void dirty(long tag) override;
    bool pointer(double& x, double& y) const override;
    long controlAt(double x, double y) const override;
    Editor& editor;
  };
  struct Edits final : qrv::panel::EditPort {
    explicit Edits(Editor& e) : editor(e) {}
    void automate(int index, float v) override;
    void beginEdit(int index) override;
    void endEdit(int index) override;
    void capture(int index, float v) override;
    Editor& editor;
  };

  QRV* qrv() const { return effectQrv; }

  // Construction of the panel.
  void createControls(CBitmap* const* bitmaps);
  void clearControlPointers();

  QRV* effectQrv;

  // The 64 controls, null while the panel is closed.
  QRVOnOffButton* linkButton = nullptr;
  CAnimKnob* knobDlyLFb = nullptr;
  CAnimKnob* knobDlyLFbPan = nullptr;
  CAnimKnob* knobDlyRFb = nullptr;
  CAnimKnob* knobDlyRFbPan = nullptr;
  CAnimKnob* knobFltRes = nullptr;
  CAnimKnob* knobFltCutoff = nullptr;
  CAnimKnob* knobFltMod = nullptr;
  CAnimKnob* knobModSens = nullptr;
  CAnimKnob* knobModLfoOffset = nullptr;
  CAnimKnob* knobModSource = nullptr;
  CAnimKnob* knobModEnvSpeed = nullptr;
  CAnimKnob* knobDrvGain = nullptr;
  CAnimKnob* knobMainIn = nullptr;
  CAnimKnob* knobMainMix = nullptr;
  CAnimKnob* knobMainOut = nullptr;
  CAnimKnob* knobVcoManual = nullptr;
  CAnimKnob* knobVcoMod = nullptr;
  CAnimKnob* knobRvbDamp = nullptr;
  CAnimKnob* knobRvbAmt = nullptr;
  QRVOnOffButton* btnMainBypass = nullptr;
  QRVOnOffButton* btnDlyLFbInv = nullptr;
  QRVOnOffButton* btnDlyRFbInv = nullptr;
  QRVOnOffButton* btnDlyLDlyInv = nullptr;
  QRVOnOffButton* btnDlyRDlyInv = nullptr;
  QRVSwitch* swDlyLMode = nullptr;
  QRVSwitch* swDlyRMode = nullptr;
  QRVSwitch* swDlyLRange = nullptr;
  QRVSwitch* swDlyRRange = nullptr;
  QRVSwitch* swModLfoMode = nullptr;
  QRVSwitch* swFltMode = nullptr;
  QRVSwitch* swFltType = nullptr;
  QRVSwitch* swRvbMode = nullptr;
  QRVSwitch* swRvbType = nullptr;
  QRVOnOffButton* btnFltOn = nullptr;
  QRVOnOffButton* btnDrvOn = nullptr;
  CMovieBitmap* bypassLamp = nullptr;
  QRVOnOffButton* btnModOn = nullptr;
  QRVOnOffButton* btnVcoOn = nullptr;
  QRVOnOffButton* btnRvbOn = nullptr;
  CMovieBitmap* lcdLead = nullptr;
  CMovieBitmap* lcdDigit1 = nullptr;
  CMovieBitmap* lcdDigit2 = nullptr;
  CMovieBitmap* lcdDigit3 = nullptr;
  CMovieBitmap* lcdPoint1 = nullptr;
  CMovieBitmap* lcdPoint2 = nullptr;
  CMovieBitmap* lcdPoint3 = nullptr;
  CMovieBitmap* lcdMark1 = nullptr;
  CMovieBitmap* lcdMark2 = nullptr;
  CMovieBitmap* lcdMark3 = nullptr;
  QRVKickButton* stepDlyLNum = nullptr;
  QRVKickButton* stepDlyLDen = nullptr;
  QRVKickButton* stepDlyRNum = nullptr;
  QRVKickButton* stepDlyRDen = nullptr;
  QRVKickButton* stepLfoNum = nullptr;
  QRVKickButton* stepLfoDen = nullptr;
  QRVSwitchVert* swModLfoWave = nullptr;
  CInvisibleSlider* stripDlyLTime = nullptr;
  CInvisibleSlider* stripDlyRTime = nullptr;
  CInvisibleSlider* stripModLfoRate = nullptr;
  CInvisibleSlider* stripTempo = nullptr;
  CMovieBitmap* meterL = nullptr;
  CMovieBitmap* meterR = nullptr;
  CAbout* aboutArea = nullptr;

  Controls controlPort{*this};
  Edits editPort{*this};
  qrv::panel::PanelController panel;
};

// The plug-in's editor: the 875 x 171 panel of 64 controls over the panel bitmaps, with the
// preset panel of its base along the bottom; the routing of control changes to the effect, the
// parameter mirror and link state, and the value readout, meters and bypass lamp of the idle
// call.
//
// Threads. The effect calls setParameter, setTempo, unLink and doLink from any thread: the user
// interface, host automation, MIDI delivery and (setTempo) the audio thread, while the user
// interface may be opening or closing the panel. Those calls never touch a control: a control
// pointer read on another thread may be one that close is releasing, and a lock around the
// panel would make the audio thread wait for an opening or a drawing. Instead each call stores
// the control value it wants shown into a per-tag atomic cell, marks the cell and sets a
// summary flag (three atomic stores: no lock, no allocation, no system call); `linked` is an
// atomic flag. The idle call applies the marked cells on the user-interface thread before the
// frame draws, so only that thread touches controls; per tag the last value stored wins. The
// routing's own control updates go through the same cells, so an older value left by another
// thread cannot override them. open clears the cells before it reads the effect's values, so
// nothing from before the opening overrides those, and a change racing with the opening is
// applied at the first idle.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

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

// The editor's own control tags; 0 to 47 are the sound parameters.
enum EditorTag : long {
  kTagTempo = 49,
  kTagLink = 50,
  kTagBypassLamp = 51,
  kTagLcdLead = 52,
  kTagLcdDigit1 = 53,
  kTagLcdDigit2 = 54,
  kTagLcdDigit3 = 55,
  kTagLcdPoint1 = 56,
  kTagLcdPoint2 = 57,
  kTagLcdPoint3 = 58,
  kTagLcdMark1 = 59,
  kTagLcdMark2 = 60,
  kTagLcdMark3 = 61,
  kTagStepDlyLNum = 62,
  kTagStepDlyLDen = 63,
  kTagStepDlyRNum = 64,
  kTagStepDlyRDen = 65,
  kTagStepLfoNum = 66,
  kTagStepLfoDen = 67,
  kTagMeterL = 68,
  kTagMeterR = 69,
  kTagAbout = 70,
};
constexpr long kLastEditorTag = kTagAbout;
constexpr int kNumEditorTags = 71;  // tags 0 to 70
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
  void idle() override;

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
  bool linkedState() const { return linked.load(std::memory_order_acquire); }
  long getEditTag() const { return editTag; }

 private:
  QRV* qrv() const { return effectQrv; }
  float param(int index) const;
  bool noteMode(int modeParam) const;

  // Construction of the panel.
  void createControls(CBitmap* const* bitmaps);
  void clearControlPointers();

  // Routing.
  void automate(int index, float value);
  void automateInBracket(int index, float value);
  void routeModeSwitch(CControl* control, int own);
  void routeRangeSwitch(CControl* control, int own);
  void routeTimeStrip(CControl* control, int own);
  void routeLink(float value);
  void routeStepper(long tag, float step);
  // A value shown by the routing on the user-interface thread: set at once, and left in the
  // cell too so that a value another thread left earlier does not override it at idle.
  void show(long tag, float value);

  // Cross-thread cells.
  void post(long tag, float value);
  void applyPending();
  void discardPending();

  // Idle.
  void refreshReadout(std::uint32_t now);
  bool queryReadout(std::uint32_t now);
  void queryDelay(int side, std::uint32_t now);
  void queryLfo();
  void query(long tag);
  void clearReadout();
  void showReadout();
  void refreshMeters(std::uint32_t now);

  QRV* effectQrv;

  const float meterFloor;
  const float meterFallMs = 500.f;
  const float invLn16;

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

  // Out-cells of the effect's readout and meter queries; their contents carry over from one
  // idle call to the next.
  std::unique_ptr<long> lcdValue;
  std::unique_ptr<long> pointCode;
  std::unique_ptr<long> displayMode;
  std::unique_ptr<long> noteNum;
  std::unique_ptr<long> noteDen;
  std::unique_ptr<bool> isSigned;
  std::unique_ptr<float> headroomL;
  std::unique_ptr<float> headroomR;

  std::uint32_t lastMeterTicks;
  std::uint32_t lastBlinkTicks;
  bool blinkOn = true;
  std::atomic<bool> linked{false};
  long editTag = -1;

  // Values other threads (and the routing) left for the controls, one cell per tag.
  std::atomic<float> pendingValue[qrv::editor::kNumEditorTags];
  std::atomic<bool> pendingSet[qrv::editor::kNumEditorTags];
  std::atomic<bool> anyPending{false};
  bool inIdle = false;
};

// The 32-bit editor: construction, open (the panel's controls from one table, then the preset
// bar), close, idle, and the controller's ports.
#include "editor/gen3/editor.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "editor/gen3/about.h"
#include "editor/gen3/knobs.h"
#include "editor/gen3/panelwidgets.h"
#include "editor/panelplacement.h"
#include "effect/editorfactory.h"
#include "effect/params.h"
#include "effect/qrv.h"
#include "resources/art/panel_layout.h"

using namespace qrv;
using namespace qrv::editor;

namespace {

enum class Kind : unsigned char { knob, onOff, hswitch, vswitch, film, kick, strip, about };

// One control of the panel: how it is made; its place and bitmap come from the panel layout.
// height 0: the bitmap's height over the frames.
struct PanelEntry {
  // Doubles as the index into controls[], which createControls writes without a check, so a tag
  // must lie inside that array and appear in one row only.
  long tag;
  Kind kind;
  int frames;
  CCoord height;
  float defaultValue;  // NaN: the toolkit's own
  float wheel;         // 0: the toolkit's own
};

// NaN is unequal even to itself, so rows marked with it are found with std::isnan; 0 could not be
// the mark because it is a real default in many rows.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
constexpr float kKnobWheel = 1.f / 32.f;
constexpr float kModDefault = 11.f / 111.f;

// In the order open creates them (the drawing order of the panel).
constexpr PanelEntry kPanel[] = {
    {kDlyLFb, Kind::knob, 101, 36, 0.f, kKnobWheel},
    {kDlyLFbPan, Kind::knob, 101, 36, 0.f, kKnobWheel},
    {kDlyRFb, Kind::knob, 101, 36, 0.f, kKnobWheel},
    {kDlyRFbPan, Kind::knob, 101, 36, 1.f, kKnobWheel},
    {kFltRes, Kind::knob, 101, 36, 0.f, kKnobWheel},
    {kFltCutoff, Kind::knob, 101, 37, 1.f, kKnobWheel},
    {kFltMod, Kind::knob, 101, 36, 0.5f, kKnobWheel},
    {kModLfoOffset, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kModSource, Kind::knob, 101, 0, 1.f, kKnobWheel},
    {kModSens, Kind::knob, 101, 0, kModDefault, kKnobWheel},
    {kModEnvSpeed, Kind::knob, 101, 0, kModDefault, kKnobWheel},
    {kDrvGain, Kind::knob, 101, 0, 0.f, kKnobWheel},
    {kMainIn, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kMainMix, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kMainOut, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kVcoManual, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kVcoMod, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kRvbDamp, Kind::knob, 101, 0, 0.5f, kKnobWheel},
    {kRvbAmt, Kind::knob, 101, 0, 0.f, kKnobWheel},
    {kMainBypass, Kind::onOff, 2, 0, kNone, 0},
    {kTagLink, Kind::onOff, 2, 0, 1.f, 0},
    {kDlyLDlyInv, Kind::onOff, 2, 0, 0.f, 0},
    {kDlyRDlyInv, Kind::onOff, 2, 0, 0.f, 0},
    {kDlyLFbInv, Kind::onOff, 2, 0, 0.f, 0},
    {kDlyRFbInv, Kind::onOff, 2, 0, 0.f, 0},
    {kDlyLMode, Kind::hswitch, 2, 13, 0.f, 0},
    {kDlyRMode, Kind::hswitch, 2, 13, 0.f, 0},
    {kDlyLRange, Kind::hswitch, 3, 13, 1.f, 0},
    {kDlyRRange, Kind::hswitch, 3, 13, 1.f, 0},
    {kModLfoMode, Kind::hswitch, 2, 12, 0.f, 0},
    {kFltMode, Kind::hswitch, 3, 11, 0.f, 0},
    {kFltType, Kind::hswitch, 3, 11, 0.f, 0},
    {kRvbMode, Kind::hswitch, 2, 12, 0.f, 0},
    {kRvbType, Kind::hswitch, 2, 12, 0.f, 0},
    {kFltOn, Kind::onOff, 2, 0, kNone, 0},
    {kDrvOn, Kind::onOff, 2, 0, kNone, 0},
    {kTagBypassLamp, Kind::film, 2, 0, kNone, 0},
    {kModOn, Kind::onOff, 2, 0, kNone, 0},
    {kVcoOn, Kind::onOff, 2, 0, kNone, 0},
    {kRvbOn, Kind::onOff, 2, 0, kNone, 0},
    {kTagLcdLead, Kind::film, 13, 16, kNone, 0},
    {kTagLcdDigit1, Kind::film, 11, 16, kNone, 0},
    {kTagLcdDigit2, Kind::film, 11, 16, kNone, 0},
    {kTagLcdDigit3, Kind::film, 11, 16, kNone, 0},
    {kTagLcdPoint1, Kind::film, 2, 2, kNone, 0},
    {kTagLcdPoint2, Kind::film, 2, 2, kNone, 0},
    {kTagLcdPoint3, Kind::film, 2, 2, kNone, 0},
    {kTagLcdMark1, Kind::film, 2, 8, kNone, 0},
    {kTagLcdMark2, Kind::film, 2, 8, kNone, 0},
    {kTagLcdMark3, Kind::film, 2, 8, kNone, 0},
    {kTagStepDlyLNum, Kind::kick, 2, 0, kNone, 0},
    {kTagStepDlyLDen, Kind::kick, 2, 0, kNone, 0},
    {kTagStepDlyRNum, Kind::kick, 2, 0, kNone, 0},
    {kTagStepDlyRDen, Kind::kick, 2, 0, kNone, 0},
    {kTagStepLfoNum, Kind::kick, 2, 0, kNone, 0},
    {kModLfoRate, Kind::strip, 0, 0, 0.5f, 1.f / 128.f},
    {kTagStepLfoDen, Kind::kick, 2, 0, kNone, 0},
    {kModLfoWave, Kind::vswitch, 5, 56, kNone, 0},
    {kDlyLTime, Kind::strip, 0, 0, kNone, 0.0008f},
    {kDlyRTime, Kind::strip, 0, 0, kNone, 0.0008f},
    {kTagTempo, Kind::strip, 0, 0, kNone, 1.f / 925.f},
    {kTagMeterL, Kind::film, 21, 45, kNone, 0},
    {kTagMeterR, Kind::film, 21, 45, kNone, 0},
    {kTagAbout, Kind::about, 1, 0, kNone, 0},
};
static_assert(std::size(kPanel) == 64);

// markReportingControl alone depends on the effect, and it is read once, while the editor is
// constructed, so the effect must be able to answer isAUWrapper by then.
qrv::panel::RoutingStyle style32(const QRV& effect) {
  qrv::panel::RoutingStyle s;
  s.captureOwnEdits = true;
  s.linkOnAnyNonZero = true;
  s.stepOnlyWhenPressed = true;
  s.markReportingControl = !effect.isAUWrapper();
  s.bracketsKeepEditTag = false;
  s.relinkOnOpen = false;
  return s;
}

}  // namespace

// ports serves as both of the controller's ports. It has to stay declared before panel in the
// class, because members are built in declaration order and panel is built from it.
Editor::Editor(QRV* effect)
    : CPresetSystemEditor(effect),
      effectQrv(effect),
      panel(*effect, ports, ports, style32(*effect)) {
  panel.startTicks(getTicks());
  setKnobMode(kLinearMode);
  rect.top = 0;
  rect.left = 0;
  rect.bottom = art::kPanelHeight;
  rect.right = art::kPanelWidth;
}

Editor::~Editor() = default;

// Opening an editor that is already open closes it first, which clears controls[] and deletes the
// old frame. The steps then run in a fixed order: frame, art, controller, controls, bar.
bool Editor::open(void* ptr) {
  if (frame) close();
  AEffGUIEditor::open(ptr);
  frame = new MyFrame(CRect(0, 0, art::kPanelWidth, art::kPanelHeight), ptr, this);
  // A null ptr means offscreen and skips the test. It comes before any control is made, so a
  // refusal leaves controls[] all null.
  if (ptr && !frame->platformFrame().hasWindow()) {
    AEffGUIEditor::close();
    return false;
  }
  // Registers the 32-bit art (once) and builds the bar last.
  CPresetSystemEditor::registerArt();
  // Loaded by number, so the art has to be registered first. The frame keeps its own reference,
  // and forget gives up the one that new created.
  auto* background = new CBitmap(128);
  frame->setBackground(background);
  background->forget();
  // Comes before createControls, which asks the controller for each starting value. At this point
  // controls[] is still empty, and the ports answer that no control exists.
  panel.opened();
  createControls();
  return CPresetSystemEditor::open(ptr);
}

void Editor::createControls() {
  const CPoint origin(0, 0);
  for (const PanelEntry& s : kPanel) {
    const int id = layoutOf(s.tag).bitmap;
    CBitmap* b = id ? new CBitmap(id) : nullptr;
    // The row's height wins; otherwise it is derived, so a bitmap 3636 high with 101 frames gives
    // 36.
    const CCoord height = s.height > 0 ? s.height : (b ? b->getHeight() / s.frames : 0);
    CControl* c = nullptr;
    switch (s.kind) {
      case Kind::knob:
        c = new CAnimKnob2(placed(s.tag, b, s.frames), this, s.tag, s.frames, height, b, origin,
                           this);
        break;
      case Kind::onOff:
        c = new QRVOnOffButton(placed(s.tag, b, 2), this, s.tag, b);
        break;
      case Kind::hswitch:
        c = new QRVSwitch(placed(s.tag, b, s.frames), this, s.tag, s.frames, height, s.frames, b,
                          origin);
        break;
      case Kind::vswitch:
        c = new QRVSwitchVert(placed(s.tag, b, s.frames), this, s.tag, s.frames, height, s.frames,
                              b, origin);
        break;
      case Kind::film:
        c = new CMovieBitmap(placed(s.tag, b, s.frames), this, s.tag, s.frames, height, b, origin);
        break;
      case Kind::kick:
        // b is used without a test, so a kick row needs a bitmap in the layout. An odd height is
        // cut to whole pixels: 45 gives 22.
        c = new QRVKickButton(placed(s.tag, b, 2), this, s.tag, std::trunc(b->getHeight() / 2), b,
                              origin);
        break;
      case Kind::strip:
        c = new CInvisableKnob(areaOf(s.tag), this, s.tag, this);
        break;
      case Kind::about:
        c = new CAbout(areaOf(s.tag), this, s.tag, b, origin);
        break;
    }
    if (b) b->forget();
    if (!std::isnan(s.defaultValue)) c->setDefaultValue(s.defaultValue);
    if (s.wheel > 0) c->setWheelInc(s.wheel);
    // setValue does not call the listener, so filling the panel sends no edit to the effect.
    c->setValue(panel.initialValue(s.tag));
    // A plain pointer beside the frame's ownership: once the view is added, the frame releases it,
    // and close must clear this slot.
    controls[s.tag] = c;
    frame->addView(c);
  }
  // The link button's default is 1; its value follows `linked`, kept across openings.
  controls[kTagLink]->setValue(panel.linked() ? 1.f : 0.f);
  // The lamp is the reverse of the bypass button: 0 there gives 1 here, and 1 gives 0. It reads
  // that button's control, so it waits until the loop has made both.
  controls[kTagBypassLamp]->setValue(1.f - controls[kMainBypass]->getValue());
  controls[kTagAbout]->setValue(0.f);
}

// The slots are cleared before the frame goes, so a lookup by tag during the teardown finds null
// instead of a deleted control.
void Editor::close() {
  for (CControl*& c : controls) c = nullptr;
  CPresetSystemEditor::close();  // deletes the frame, which releases every control
  EditReceiver::editEnd();
}

void Editor::idle() {
  CPresetSystemEditor::toolkitIdle();
  CControl* about = control(kTagAbout);
  if (!frame || (about && about->getValue() != 0.f)) return;
  // Pending changes are applied before the controller's tick, and frame->idle comes last so that
  // controls marked dirty above are redrawn in the same pass.
  panel.applyPending();
  panel.idle(getTicks());
  CPresetSystemEditor::barIdle();
  frame->idle();
}

void Editor::setParameter(int index, float value) { panel.setParameter(index, value); }
void Editor::setTempo(float tempoNorm) { panel.setTempo(tempoNorm); }
void Editor::unLink() { panel.unLink(); }

void Editor::valueChanged(CDrawContext* context, CControl* c) {
  CPresetSystemEditor::valueChanged(context, c);
  if (!c) return;
  const long tag = c->getTag();
  if (tag < 0 || tag >= kTagAbout) return;  // the about area and the bar: the bar's own
  // Only a step button carries a step size, 1, 10 or 100 by the modifier at its press; other
  // controls pass 1.
  const auto* stepper = dynamic_cast<const QRVKickButton*>(c);
  panel.valueChanged(tag, c->getValue(), stepper ? stepper->getStep() : 1.f);
}

// runKnobDrag calls this once its edit is open, and editEnd before closing it, so the controller
// knows the dragged tag for the length of the drag; -1 means none.
void Editor::editStart(long tag) {
  EditReceiver::editStart(tag);
  panel.setEditTag(tag);
}

void Editor::editEnd() {
  EditReceiver::editEnd();
  panel.setEditTag(-1);
}

CControl* Editor::control(long tag) const {
  return tag >= 0 && tag < kNumEditorTags ? controls[tag] : nullptr;
}

bool Editor::Ports::exists(long tag) const { return editor.control(tag) != nullptr; }

float Editor::Ports::value(long tag) const {
  const CControl* c = editor.control(tag);
  return c ? c->getValue() : 0.f;
}

// bounceValue limits the value to the control's range. The listener is not called, so a value set
// by the controller does not come back through valueChanged.
void Editor::Ports::set(long tag, float v) {
  if (CControl* c = editor.control(tag)) {
    c->setValue(v);
    c->bounceValue();
  }
}

void Editor::Ports::dirty(long tag) {
  if (CControl* c = editor.control(tag)) c->setDirty(true);
}

bool Editor::Ports::pointer(double& x, double& y) const {
  CPoint p;
  if (!editor.frame || !editor.frame->getCurrentLocation(p)) return false;
  x = p.x;
  y = p.y;
  return true;
}

// -1 stands for no control. The view found must be the very one stored under its tag, which rules
// out the bar's controls and others whose tag has no slot here.
long Editor::Ports::controlAt(double x, double y) const {
  if (!editor.frame) return -1;
  auto* c = dynamic_cast<CControl*>(editor.frame->getViewAt(CPoint(x, y)));
  return c && editor.control(c->getTag()) == c ? c->getTag() : -1;
}

void Editor::Ports::automate(int index, float v) {
  editor.effectQrv->setParameterAutomated(index, v);
}
void Editor::Ports::beginEdit(int index) { editor.AEffGUIEditor::beginEdit(index); }
void Editor::Ports::endEdit(int index) { editor.AEffGUIEditor::endEdit(index); }
void Editor::Ports::capture(int index, float v) {
  editor.effectQrv->setParameterAutomatedCapture(index, v);
}

AEffEditor* createQRVEditor(QRV* effect) { return new Editor(effect); }

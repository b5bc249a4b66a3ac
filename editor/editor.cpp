// The editor object and the panel: fields, construction, open (bitmaps, frame, the 64 controls,
// then the preset panel) and close.
#include "editor/editor.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>

#include "editor/panelplacement.h"
#include "editor/widgets/cabout.h"
#include "editor/widgets/cinvisibleslider.h"
#include "editor/widgets/myframe.h"
#include "editor/widgets/qrvkickbutton.h"
#include "editor/widgets/qrvonoffbutton.h"
#include "editor/widgets/qrvswitch.h"
#include "editor/widgets/qrvswitchvert.h"
#include "effect/editorfactory.h"
#include "effect/paramtable.h"
#include "effect/qrv.h"
#include "platform/gui/gen4/vstgui.h"
#include "platform/gui/resource.h"
#include "resources/art/panel_layout.h"
#include "resources/panel_art.h"
#include "util/stepped.h"

using namespace qrv;
using namespace qrv::editor;

namespace {

// The wheel constants are value changes per wheel unit on a 0 to 1 range: 32 units cross a knob,
// 128 the LFO strip, 1250 a time strip and 925 the tempo strip.
constexpr float kKnobWheel = 1.f / 32.f;
constexpr float kLfoStripWheel = 1.f / 128.f;
constexpr float kTimeStripWheel = 0.0008f;
constexpr float kTempoStripWheel = 1.f / 925.f;
constexpr float kModDefault = 11.f / 111.f;
// Marks a button that keeps the default value of its own class. NaN compares unequal even to
// itself, so it has to be tested with std::isnan and not with ==.
constexpr float kNoDefault = std::numeric_limits<float>::quiet_NaN();
constexpr int kKnobFrames = 101;
const CPoint kOrigin(0, 0);

// The image height of a strip whose bitmap height, over its frame count, gives it.
CCoord imageHeight(const CBitmap* b, int n) { return b->getHeight() / n; }

}  // namespace

// The two ports are declared before panel in the class, so they are already constructed when the
// controller receives them. The panel size is set here and not in open, so that rect is valid
// before a panel exists.
Editor::Editor(QRV* effect)
    : CPresetSystemEditor(effect), effectQrv(effect), panel(*effect, controlPort, editPort) {
  // The same tick source feeds panel.idle in idleBeforeDraw, so the controller works on one time
  // base from the start.
  panel.startTicks(getTicks());
  setKnobMode(kLinearMode);
  rect.top = 0;
  rect.left = 0;
  rect.bottom = kPanelHeight;
  rect.right = kPanelWidth;
}

Editor::~Editor() = default;

bool Editor::open(void* ptr) {
  // A second open without a close: the old panel goes first, with every pointer into it.
  if (frame) close();
  openEditorBase(ptr);

  // The flag is static, so several editors in one process register the art once, even when they
  // open at the same time. Registration has to come before the bitmaps below, which are loaded by
  // resource id.
  static std::once_flag artRegistered;
  std::call_once(artRegistered, [] { gui::registerResources(panelArtResources()); });
  // Slot i holds the bitmap of kBitmapIds[i], which is what lets bitmapOf find a bitmap by
  // position. The array owns one reference to each bitmap, and both ways out of this method have
  // to give it back.
  CBitmap* bitmaps[std::size(kBitmapIds)];
  for (std::size_t i = 0; i < std::size(kBitmapIds); ++i) bitmaps[i] = new CBitmap(kBitmapIds[i]);

  frame = new MyFrame(CRect(0, 0, kPanelWidth, kPanelHeight), ptr, this);
  // A host window that does not exist, or no X server to show it on: nothing is built.
  if (ptr && !frame->platformFrame().hasWindow()) {
    // Nothing else has taken a bitmap yet, not even the background in slot 0, so the whole array
    // is released here. The frame was already created and goes with the base.
    for (CBitmap* b : bitmaps) b->forget();
    closeEditorBase();
    return false;
  }
  frame->setBackground(bitmaps[0]);
  // The frame keeps its own reference to the background. Clearing the slot makes the release loop
  // further down skip it; a second forget would drop a reference the array no longer owns.
  bitmaps[0]->forget();
  bitmaps[0] = nullptr;

  // Drops what other threads left before the values below are read; sets the link state.
  panel.opened();
  // Has to follow panel.opened, because the controls take their starting values from
  // panel.initialValue, and has to precede the release loop, because the array's references keep
  // the bitmaps alive until the controls hold theirs.
  createControls(bitmaps);
  // Each control holds its own reference now.
  for (CBitmap* b : bitmaps)
    if (b) b->forget();

  // The base comes last, so its preset panel is added to a frame that already has the main
  // controls.
  CPresetSystemEditor::open(ptr);
  return true;
}

// Creates the controls in the order in which the frame will hold them, so a reordering also
// changes which view lies on top where two overlap. The lambdas each build one kind of control,
// store it in its member and leave the differences to their arguments. The bypass lamp also needs
// its button to exist first.
void Editor::createControls(CBitmap* const* bitmaps) {
  // Goes from tag to layout entry to bitmap id to array slot: a layout that names id 131 gets
  // bitmaps[1]. Several tags may share one bitmap.
  const auto bitmapOf = [&](long tag) {
    const int id = layoutOf(tag).bitmap;
    for (std::size_t i = 0; i < std::size(kBitmapIds); ++i)
      if (kBitmapIds[i] == id) return bitmaps[i];
    // Callers that measure the bitmap dereference the result, so a tag used with them needs a
    // layout id that is listed in kBitmapIds. Id 128 yields null too, as its slot was handed to
    // the frame.
    return static_cast<CBitmap*>(nullptr);
  };
  // The frame takes over the reference from new. The member is a plain pointer that does not keep
  // the control alive, which is why close has to clear it.
  const auto add = [&](auto*& member, auto* control) {
    member = control;
    frame->addView(control);
    return control;
  };
  // height 0: the image height is H / 101.
  const auto knob = [&](CAnimKnob*& member, int tag, CCoord height, float defaultValue) {
    CBitmap* b = bitmapOf(tag);
    if (height == 0) height = imageHeight(b, kKnobFrames);
    auto* k = add(member, new CAnimKnob(placed(tag, b, kKnobFrames), this, tag, kKnobFrames, height,
                                        b, kOrigin));
    // With the fine-adjust modifier held, a drag has to travel five times as far for the same
    // change.
    k->setZoomFactor(5.f);
    k->setWheelInc(kKnobWheel);
    k->setDefaultValue(defaultValue);
    k->setValue(panel.initialValue(tag));
  };
  // Leaves the value unset and returns the button, so the caller decides where the value comes
  // from. param2 is the short form that reads it from the controller.
  const auto onOff = [&](QRVOnOffButton*& member, int tag, float defaultValue) {
    CBitmap* b = bitmapOf(tag);
    auto* c = add(member, new QRVOnOffButton(placed(tag, b, 2), this, tag, b));
    if (!std::isnan(defaultValue)) c->setDefaultValue(defaultValue);
    return c;
  };
  const auto param2 = [&](QRVOnOffButton*& member, int tag, float defaultValue) {
    onOff(member, tag, defaultValue)->setValue(panel.initialValue(tag));
  };
  const auto hswitch = [&](QRVSwitch*& member, int tag, int frames, CCoord height,
                           float defaultValue) {
    CBitmap* b = bitmapOf(tag);
    auto* s = add(member, new QRVSwitch(placed(tag, b, frames), this, tag, frames, height, frames,
                                        b, kOrigin));
    s->setDefaultValue(defaultValue);
    s->setValue(panel.initialValue(tag));
  };
  // Returns the control without a value, because some films get one at creation and others wait
  // for the controller.
  const auto film = [&](CMovieBitmap*& member, long tag, int frames, CCoord height) {
    CBitmap* b = bitmapOf(tag);
    if (height == 0) height = imageHeight(b, frames);
    return add(member,
               new CMovieBitmap(placed(tag, b, frames), this, tag, frames, height, b, kOrigin));
  };
  const auto kick = [&](QRVKickButton*& member, long tag) {
    CBitmap* b = bitmapOf(tag);
    // The bitmap holds two images. Truncating keeps the second one on a whole pixel: a height of
    // 25 gives 12, not 12.5.
    const CCoord height = std::trunc(b->getHeight() / 2);
    return add(member, new QRVKickButton(placed(tag, b, 2), this, tag, height, b, kOrigin));
  };
  const auto slider = [&](CInvisibleSlider*& member, long tag, float wheel) {
    // A strip has no bitmap to derive a size from, so its rectangle comes straight from the layout
    // and not from placed.
    auto* s = add(member, new CInvisibleSlider(areaOf(tag), this, tag));
    s->setWheelInc(wheel);
    return s;
  };

  knob(knobDlyLFb, kDlyLFb, 36, 0.f);
  knob(knobDlyLFbPan, kDlyLFbPan, 36, 0.f);
  knob(knobDlyRFb, kDlyRFb, 36, 0.f);
  // The right feedback pan defaults to 1 and the left one to 0, the opposite ends of the range.
  knob(knobDlyRFbPan, kDlyRFbPan, 36, 1.f);
  knob(knobFltRes, kFltRes, 36, 0.f);
  knob(knobFltCutoff, kFltCutoff, 37, 1.f);
  knob(knobFltMod, kFltMod, 36, 0.5f);
  knob(knobModLfoOffset, kModLfoOffset, 0, 0.5f);
  knob(knobModSource, kModSource, 0, 1.f);
  knob(knobModSens, kModSens, 0, kModDefault);
  knob(knobModEnvSpeed, kModEnvSpeed, 0, kModDefault);
  knob(knobDrvGain, kDrvGain, 0, 0.f);
  knob(knobMainIn, kMainIn, 0, 0.5f);
  knob(knobMainMix, kMainMix, 0, 0.5f);
  knob(knobMainOut, kMainOut, 0, 0.5f);
  knob(knobVcoManual, kVcoManual, 0, 0.5f);
  knob(knobVcoMod, kVcoMod, 0, 0.5f);
  knob(knobRvbDamp, kRvbDamp, 0, 0.5f);
  knob(knobRvbAmt, kRvbAmt, 0, 0.f);
  param2(btnMainBypass, kMainBypass, kNoDefault);
  onOff(linkButton, kTagLink, 1.f)->setValue(panel.initialValue(kTagLink));
  param2(btnDlyLDlyInv, kDlyLDlyInv, 0.f);
  param2(btnDlyRDlyInv, kDlyRDlyInv, 0.f);
  param2(btnDlyLFbInv, kDlyLFbInv, 0.f);
  param2(btnDlyRFbInv, kDlyRFbInv, 0.f);
  hswitch(swDlyLMode, kDlyLMode, 2, 13, 0.f);
  hswitch(swDlyRMode, kDlyRMode, 2, 13, 0.f);
  hswitch(swDlyLRange, kDlyLRange, 3, 13, 1.f);
  hswitch(swDlyRRange, kDlyRRange, 3, 13, 1.f);
  hswitch(swModLfoMode, kModLfoMode, 2, 12, 0.f);
  hswitch(swFltMode, kFltMode, 3, 11, 0.f);
  hswitch(swFltType, kFltType, 3, 11, 0.f);
  hswitch(swRvbMode, kRvbMode, 2, 12, 0.f);
  hswitch(swRvbType, kRvbType, 2, 12, 0.f);
  param2(btnFltOn, kFltOn, kNoDefault);
  param2(btnDrvOn, kDrvOn, kNoDefault);
  // The lamp shows the inverse of the bypass button: value 1 on the button gives 0 on the lamp. It
  // reads the button and not the controller, so btnMainBypass must have been created and set
  // above.
  film(bypassLamp, kTagBypassLamp, 2, 0)->setValue(1.f - btnMainBypass->getValue());
  param2(btnModOn, kModOn, kNoDefault);
  param2(btnVcoOn, kVcoOn, kNoDefault);
  param2(btnRvbOn, kRvbOn, kNoDefault);
  // The readout films get no value here. The controller fills them from idleBeforeDraw, ahead of
  // the draw.
  film(lcdLead, kTagLcdLead, 13, 16);
  film(lcdDigit1, kTagLcdDigit1, 11, 16);
  film(lcdDigit2, kTagLcdDigit2, 11, 16);
  film(lcdDigit3, kTagLcdDigit3, 11, 16);
  film(lcdPoint1, kTagLcdPoint1, 2, 2);
  film(lcdPoint2, kTagLcdPoint2, 2, 2);
  film(lcdPoint3, kTagLcdPoint3, 2, 2);
  film(lcdMark1, kTagLcdMark1, 2, 8);
  film(lcdMark2, kTagLcdMark2, 2, 8);
  film(lcdMark3, kTagLcdMark3, 2, 8);
  kick(stepDlyLNum, kTagStepDlyLNum);
  kick(stepDlyLDen, kTagStepDlyLDen);
  kick(stepDlyRNum, kTagStepDlyRNum);
  kick(stepDlyRDen, kTagStepDlyRDen);
  kick(stepLfoNum, kTagStepLfoNum);
  auto* lfoRate = slider(stripModLfoRate, kModLfoRate, kLfoStripWheel);
  lfoRate->setDefaultValue(0.5f);
  lfoRate->setValue(panel.initialValue(kModLfoRate));
  kick(stepLfoDen, kTagStepLfoDen);
  {
    CBitmap* b = bitmapOf(kModLfoWave);
    auto* wave = add(swModLfoWave, new QRVSwitchVert(placed(kModLfoWave, b, 5), this, kModLfoWave,
                                                     5, 56, 5, b, kOrigin));
    wave->setValue(panel.initialValue(kModLfoWave));
  }
  slider(stripDlyLTime, kDlyLTime, kTimeStripWheel)->setValue(panel.initialValue(kDlyLTime));
  slider(stripDlyRTime, kDlyRTime, kTimeStripWheel)->setValue(panel.initialValue(kDlyRTime));
  slider(stripTempo, kTagTempo, kTempoStripWheel)->setValue(panel.initialValue(kTagTempo));
  // The meters start at 0 and follow the controller's idle pass from then on.
  film(meterL, kTagMeterL, 21, 45)->setValue(0.f);
  film(meterR, kTagMeterR, 21, 45)->setValue(0.f);
  CBitmap* about = bitmapOf(kTagAbout);
  add(aboutArea,
      new CAbout(areaOf(kTagAbout), this, kTagAbout, about,
                 CRect(0, 0, about->getWidth(), about->getHeight()), kOrigin, CPoint(740, 70)));
}

// The pointers are cleared while the controls still exist. From then on control returns null for
// any tag, so a port call made during the teardown finds no control instead of a released one.
void Editor::close() {
  CPresetSystemEditor::close();
  clearControlPointers();
  closeEditorBase();  // closes the frame, which releases every control
  // A control dragged while the panel closed ended its bracket for the host only.
  panel.setEditTag(-1);
}

// Has to name every control member of the class. One that is left out would keep pointing at a
// released control after close, and both control and the ports would hand it on.
void Editor::clearControlPointers() {
  linkButton = nullptr;
  knobDlyLFb = knobDlyLFbPan = knobDlyRFb = knobDlyRFbPan = nullptr;
  knobFltRes = knobFltCutoff = knobFltMod = nullptr;
  knobModSens = knobModLfoOffset = knobModSource = knobModEnvSpeed = nullptr;
  knobDrvGain = knobMainIn = knobMainMix = knobMainOut = nullptr;
  knobVcoManual = knobVcoMod = knobRvbDamp = knobRvbAmt = nullptr;
  btnMainBypass = btnDlyLFbInv = btnDlyRFbInv = btnDlyLDlyInv = btnDlyRDlyInv = nullptr;
  swDlyLMode = swDlyRMode = swDlyLRange = swDlyRRange = swModLfoMode = nullptr;
  swFltMode = swFltType = swRvbMode = swRvbType = nullptr;
  btnFltOn = btnDrvOn = btnModOn = btnVcoOn = btnRvbOn = nullptr;
  bypassLamp = nullptr;
  lcdLead = lcdDigit1 = lcdDigit2 = lcdDigit3 = nullptr;
  lcdPoint1 = lcdPoint2 = lcdPoint3 = lcdMark1 = lcdMark2 = lcdMark3 = nullptr;
  stepDlyLNum = stepDlyLDen = stepDlyRNum = stepDlyRDen = stepLfoNum = stepLfoDen = nullptr;
  swModLfoWave = nullptr;
  stripDlyLTime = stripDlyRTime = stripModLfoRate = stripTempo = nullptr;
  meterL = meterR = nullptr;
  aboutArea = nullptr;
}

// The single map from tag to control, used by both the port and the hit test. A new control needs
// a case here as well as a member, its creation and its reset; without the case the controller
// treats it as absent.
CControl* Editor::control(long tag) const {
  switch (tag) {
    case kMainIn:
      return knobMainIn;
    case kMainOut:
      return knobMainOut;
    case kMainMix:
      return knobMainMix;
    case kDlyLFb:
      return knobDlyLFb;
    case kDlyRFb:
      return knobDlyRFb;
    case kDlyLFbPan:
      return knobDlyLFbPan;
    case kDlyRFbPan:
      return knobDlyRFbPan;
    case kDlyLFbInv:
      return btnDlyLFbInv;
    case kDlyRFbInv:
      return btnDlyRFbInv;
    case kModLfoWave:
      return swModLfoWave;
    case kModLfoRate:
      return stripModLfoRate;
    case kModLfoOffset:
      return knobModLfoOffset;
    case kModSource:
      return knobModSource;
    case kFltMod:
      return knobFltMod;
    case kFltType:
      return swFltType;
    case kFltCutoff:
      return knobFltCutoff;
    case kFltRes:
      return knobFltRes;
    case kVcoManual:
      return knobVcoManual;
    case kVcoMod:
      return knobVcoMod;
    case kDlyLDlyInv:
      return btnDlyLDlyInv;
    case kDlyRDlyInv:
      return btnDlyRDlyInv;
    case kDrvGain:
      return knobDrvGain;
    case kModEnvSpeed:
      return knobModEnvSpeed;
    case kFltMode:
      return swFltMode;
    case kDlyLMode:
      return swDlyLMode;
    case kDlyRMode:
      return swDlyRMode;
    case kDlyLRange:
      return swDlyLRange;
    case kDlyRRange:
      return swDlyRRange;
    case kModLfoMode:
      return swModLfoMode;
    case kDlyLTime:
      return stripDlyLTime;
    case kDlyRTime:
      return stripDlyRTime;
    case kRvbMode:
      return swRvbMode;
    case kRvbType:
      return swRvbType;
    case kRvbDamp:
      return knobRvbDamp;
    case kRvbAmt:
      return knobRvbAmt;
    case kMainBypass:
      return btnMainBypass;
    case kFltOn:
      return btnFltOn;
    case kDrvOn:
      return btnDrvOn;
    case kModOn:
      return btnModOn;
    case kVcoOn:
      return btnVcoOn;
    case kRvbOn:
      return btnRvbOn;
    case kModSens:
      return knobModSens;
    case kTagTempo:
      return stripTempo;
    case kTagLink:
      return linkButton;
    case kTagBypassLamp:
      return bypassLamp;
    case kTagLcdLead:
      return lcdLead;
    case kTagLcdDigit1:
      return lcdDigit1;
    case kTagLcdDigit2:
      return lcdDigit2;
    case kTagLcdDigit3:
      return lcdDigit3;
    case kTagLcdPoint1:
      return lcdPoint1;
    case kTagLcdPoint2:
      return lcdPoint2;
    case kTagLcdPoint3:
      return lcdPoint3;
    case kTagLcdMark1:
      return lcdMark1;
    case kTagLcdMark2:
      return lcdMark2;
    case kTagLcdMark3:
      return lcdMark3;
    case kTagStepDlyLNum:
      return stepDlyLNum;
    case kTagStepDlyLDen:
      return stepDlyLDen;
    case kTagStepDlyRNum:
      return stepDlyRNum;
    case kTagStepDlyRDen:
      return stepDlyRDen;
    case kTagStepLfoNum:
      return stepLfoNum;
    case kTagStepLfoDen:
      return stepLfoDen;
    case kTagMeterL:
      return meterL;
    case kTagMeterR:
      return meterR;
    case kTagAbout:
      return aboutArea;
    default:
      return nullptr;  // 26 to 29, 33, 34, 48: no control of their own
  }
}

// The toolkit's calls.

void Editor::idleBeforeEvents() {
  // Values left by other threads are applied before the events, so that a click or drag starts
  // from the current state and not from a stale control.
  panel.applyPending();
  CPresetSystemEditor::idleBeforeEvents();
}

// What the events just handled and other threads left, then the readout, meters and lamp, all
// before the frame draws once.
void Editor::idleBeforeDraw() {
  panel.applyPending();
  // The idle pass works on the controls, so it is skipped while there is no frame.
  if (frame) panel.idle(getTicks());
  CPresetSystemEditor::idleBeforeDraw();
}

// The base hears the change first, as its preset panel reports through the same listener. The
// controller then gets plain numbers instead of the control, which keeps it free of toolkit types.
void Editor::valueChanged(CControl* control) {
  CPresetSystemEditor::valueChanged(control);
  if (!control) return;
  const auto* kick = dynamic_cast<const QRVKickButton*>(control);
  // A kick button also carries a step taken from the click. Other controls pass 1.
  panel.valueChanged(control->getTag(), control->getValue(), kick ? kick->getStep() : 1.f);
}

void Editor::controlBeginEdit(CControl* control) {
  if (control) panel.beginEdit(control->getTag());
}

void Editor::controlEndEdit(CControl* control) {
  if (control) panel.endEdit(control->getTag());
}

// The effect's calls (any thread).

void Editor::setParameter(int index, float value) { panel.setParameter(index, value); }
void Editor::setTempo(float tempoNorm) { panel.setTempo(tempoNorm); }
void Editor::unLink() { panel.unLink(); }
void Editor::doLink() { panel.doLink(); }

// The ports.

bool Editor::Controls::exists(long tag) const { return editor.control(tag) != nullptr; }

// An absent control reads as 0, the same as one that stands at 0, so a caller that must tell them
// apart asks exists first.
float Editor::Controls::value(long tag) const {
  const CControl* c = editor.control(tag);
  return c ? c->getValue() : 0.f;
}

// Does nothing for an absent control, so the controller can write while the panel is closed.
void Editor::Controls::set(long tag, float v) {
  if (CControl* c = editor.control(tag)) c->setValue(v);
}

// Requests a redraw without touching the value.
void Editor::Controls::dirty(long tag) {
  if (CControl* c = editor.control(tag)) c->setDirty();
}

// x and y go in as the starting point and are overwritten even when the result is false. Without a
// frame they stay as they were.
bool Editor::Controls::pointer(double& x, double& y) const {
  if (!editor.frame) return false;
  CPoint where(x, y);
  const bool known = editor.frame->getCurrentMouseLocation(where);
  x = where.x;
  y = where.y;
  return known;
}

long Editor::Controls::controlAt(double x, double y) const {
  if (!editor.frame) return -1;
  // The cast gives null both for an empty spot and for a view that is not a control, and both end
  // as -1.
  const auto* view = dynamic_cast<const CControl*>(editor.frame->getViewAt(CPoint(x, y)));
  // A control of the panel itself, not one of the preset panel's or the about view's.
  return view && editor.control(view->getTag()) == view ? view->getTag() : -1;
}

void Editor::Edits::automate(int index, float v) { editor.qrv()->setParameterAutomated(index, v); }

void Editor::Edits::beginEdit(int index) { editor.beginEdit(index); }

void Editor::Edits::endEdit(int index) { editor.endEdit(index); }

// This editor brackets its own edits; the capture form as the host would hear it.
void Editor::Edits::capture(int index, float v) {
  // Both values lie in one bracket, old before new: for a parameter at 0.3 that is to become 0.7,
  // the host gets begin, 0.3, 0.7, end. The current value has to be read before the second call
  // replaces it.
  editor.beginEdit(index);
  editor.qrv()->setParameterAutomated(index, editor.qrv()->getParameter(index));
  editor.qrv()->setParameterAutomated(index, v);
  editor.endEdit(index);
}

// Here rather than in a file of its own: a program that uses the editor then always finds the
// factory the engine calls, wherever the engine lies on its link line.
AEffEditor* createQRVEditor(QRV* effect) { return new Editor(effect); }

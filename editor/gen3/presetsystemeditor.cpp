/*
 * Builds the preset bar from a layout table, turns what its controls report into calls on the
 * effect, and carries changes in the effect back to the controls. User actions arrive in
 * valueChanged on the user-interface thread. Calls that may come from any thread only set an
 * atomic flag, and barIdle takes the flags and updates the controls. The file commands pass
 * through run to an object built with the editor, which knows the panel only between open and
 * close. The control pointers are null outside that span, so code that can run while the panel is
 * closed tests them first.
 */
#include "editor/gen3/presetsystemeditor.h"

#include <algorithm>
#include <mutex>

#include "presets/defaultsstore.h"
#include "presets/editor/ccnames.h"
#include "resources/panel_art32.h"
#include "util/stepped.h"

namespace {

namespace bar = qrv::art::bar;

// The tags the bar's routing acts on (the about area's is the editor's).
enum BarTag : long {
  kTagAbout = 70,
  kTagName = 71,
  kTagRocker = 72,
  kTagLearn = 78,
  kTagStoreMap = 81,
  kTagCancel = 82,
  kTagMenu = 83,
};
// Valid preset numbers are 0 to 60, and a menu entry's index is its preset number.
constexpr int kPresets = 61;
// hover() recognises its own mark by exact comparison with this constant, so it must write and
// test the very same value.
constexpr float kHover = 0.34f;

CRect rectOf(const bar::IRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

// All four edges count as inside, so a point on an edge shared by two rectangles is in both.
bool inside(const CRect& r, const CPoint& p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

CColor colourOf(const unsigned char (&c)[4]) { return CColor(c[0], c[1], c[2], c[3]); }

// The text settings both fields share.
void styleField(CParamDisplay* field) {
  field->setFont(kNormalFontVerySmall);
  field->setFontColor(colourOf(bar::kFieldText));
  field->setFrameColor(colourOf(bar::kFieldText));
  field->setHoriAlign(kCenterText);
}

}  // namespace

// The map is created before the file layer, which is handed a reference to it. Without an effect
// both stay null and run does nothing. Because loadDefaultBank is called during construction, this
// class's version runs even if a derived editor overrides it.
CPresetSystemEditor::CPresetSystemEditor(AudioEffect* effect)
    : AEffGUIEditor(effect), preferences(qrv::kPreferencesIdentifier) {
  if (store()) {
    controllerMap =
        std::make_unique<qrv::files32::EffectControllerMap<CPresetSystemEffect>>(*store());
    files = std::make_unique<qrv::files32::PresetFiles>(
        store()->bank(), *controllerMap, preferences,
        static_cast<std::uint32_t>(store()->getAeffect()->uniqueID));
  }
  loadDefaultBank();
}

// Members are destroyed in reverse order of declaration, so files goes before the map and the
// preferences it was given.
CPresetSystemEditor::~CPresetSystemEditor() = default;

std::string CPresetSystemEditor::presetName(long n) const {
  // Zero-filled and one longer than the longest name, so the text is terminated even if the name
  // uses its full length. A number outside the bank gives an empty string.
  char text[qrv::kPresetNameLen + 1] = {};
  if (store() && store()->programs && n >= 0 && n < kPresets) store()->programs[n].getName(text);
  return text;
}

CControl* CPresetSystemEditor::barControl(long tag) const {
  const int i = bar::controlIndex(static_cast<int>(tag));
  return i < 0 ? nullptr : buttons[i];
}

bool CPresetSystemEditor::open(void* /*parent*/) {
  if (!frame || !effect) return false;
  registerArt();
  // Marks left from before the opening are dropped, since the new controls take their contents
  // from the effect below.
  readoutOff = false;
  learnEnded = false;
  cancelEnded = false;
  renamed = false;
  const long current = store()->getPresetNo();
  // One picture serves both text fields; each is offset to its own corner so that it shows the
  // part of the panel it covers.
  auto* panelPicture = new CBitmap(128);
  const auto controls =
      bar::barControls(static_cast<int>(rect.bottom), static_cast<int>(rect.right));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const bar::Control& c = controls[i];
    const CRect r = rectOf(c.rect);
    CPoint origin(0, 0);
    CBitmap* bitmap = c.bitmap && c.bitmap != 128 ? new CBitmap(c.bitmap) : nullptr;
    CControl* made = nullptr;
    switch (c.kind) {
      case bar::Kind::TextEdit: {
        psName = new CTextEdit(r, this, c.tag, presetName(current).c_str(), panelPicture);
        psName->setOffset(r.getTopLeft());
        styleField(psName);
        psName->setBackColor(colourOf(bar::kFieldBack));
        made = psName;
        break;
      }
      case bar::Kind::OptionMenu:
        psMenu = new COptionMenu(r, this, c.tag, nullptr, nullptr, kCheckStyle | kNoDrawStyle);
        // Entries are added in preset order, so getCurrent() can be used directly as a preset
        // number. With 16 to a column, 61 entries fill three columns and put 13 in a fourth.
        for (int p = 0; p < kPresets; ++p) psMenu->addEntry(presetName(p).c_str(), p);
        psMenu->setNbItemsPerColumn(16);
        psMenu->setCurrent(current);
        made = psMenu;
        break;
      case bar::Kind::Rocker:
        psRocker = new CPSRockerSwitch(r, this, c.tag, c.frameHeight, bitmap, origin, kHorizontal);
        made = psRocker;
        break;
      case bar::Kind::SaveLoad:
        made = new CSaveLoadButton(r, this, c.tag, c.frameHeight, bitmap, origin, c.type);
        break;
      case bar::Kind::ParamDisplay:
        psReadout = new CParamDisplay(r, panelPicture);
        psReadout->setTag(c.tag);
        psReadout->setOffset(r.getTopLeft());
        styleField(psReadout);
        psReadout->setStringConvert(convertCC);
        // Step 129 is what readout() shows when the pointer is over no parameter control.
        psReadout->setValue(qrv::long2float(129, qrv::kNumCCNames));
        made = psReadout;
        break;
      case bar::Kind::OnOff: {
        // Learn is told apart by its tag; a toggle with another tag is kept as the cancel switch.
        auto* toggle = new CPSOnOffButton(r, this, c.tag, bitmap);
        (c.tag == kTagLearn ? psLearn : psCancel) = toggle;
        made = toggle;
        break;
      }
      case bar::Kind::Kick:
        made = new CPSKickButton(r, this, c.tag, c.frameHeight, bitmap, origin);
        break;
    }
    // The control holds its own reference to the bitmap, so the creator's reference is given up
    // here.
    if (bitmap) bitmap->forget();
    // barControl finds a control by its index in the layout table, so this order must match
    // bar::controlIndex.
    buttons[i] = made;
    frame->addView(made);
  }
  panelPicture->forget();
  files->setPanel(this);
  // The new switches start at off, so both modes are ended in the effect to agree with them.
  store()->endLearn();
  store()->endCancel();
  return true;
}

void CPresetSystemEditor::close() {
  // The file layer lets go of the panel first, before the controls it could write to are gone.
  if (files) files->setPanel(nullptr);
  psName = nullptr;
  psMenu = nullptr;
  psRocker = nullptr;
  psReadout = nullptr;
  psLearn = nullptr;
  psCancel = nullptr;
  for (CControl*& c : buttons) c = nullptr;
  AEffGUIEditor::close();
}

void CPresetSystemEditor::showPreset(long n) {
  if (psMenu) psMenu->setCurrent(n);
  if (psName) psName->setText(presetName(n).c_str());
}

void CPresetSystemEditor::registerArt() {
  static std::once_flag art;
  // Several editors may open in one process; call_once keeps the registration single even if they
  // do so at the same time.
  std::call_once(art, [] { qrv::gui::registerResources(qrv::panelArt32Resources()); });
}

void CPresetSystemEditor::idle() {
  toolkitIdle();
  barIdle();
}

void CPresetSystemEditor::barIdle() {
  if (!effect || !frame) return;
  // exchange reads and clears in one step, so a mark set just afterwards waits for the next idle
  // and is not lost.
  if (learnEnded.exchange(false) && psLearn) psLearn->setValue(0.f);
  if (cancelEnded.exchange(false) && psCancel) psCancel->setValue(0.f);
  if (renamed.exchange(false)) {
    // The name is read from the effect, not carried over from the other thread, so several renames
    // between two idles end in one update with the latest name.
    const std::string name = presetName(store()->getPresetNo());
    if (psMenu) psMenu->setEntry(psMenu->getCurrent(), name.c_str());
    if (psName) psName->setText(name.c_str());
  }
  if (!psReadout) return;
  readout();
  // While a control holds the mouse the pointer is its own: a hover value written now would
  // reach the listener as the control's report (a toggle switched off would report the hover
  // value and switch on again).
  if (!frame->isTracking()) hover();
}

void CPresetSystemEditor::readout() {
  CView* view = frame->getCurrentView();
  long step = 129;
  // Switched off, the readout keeps its last text while the pointer is over a view, but still
  // returns to step 129 once it is over none.
  if (view && readoutOff) return;
  if (auto* control = dynamic_cast<CControl*>(view)) {
    const long tag = control->getTag();
    if (tag >= 0 && tag < qrv::kNumSoundParams) {
      const long cc = store()->getMidiCC(static_cast<int>(tag));
      // Steps 0 to 127 are controller numbers and 128 means none assigned: controller 7 gives step
      // 7, an unassigned parameter 128.
      step = cc == qrv::kNoController || cc < 0 || cc > 127 ? 128 : cc;
    }
  }
  psReadout->setValue(qrv::long2float(step, qrv::kNumCCNames));
}

void CPresetSystemEditor::hover() {
  CPoint p;
  if (!frame->getCurrentLocation(p)) return;
  const auto toggleHover = [&p](CControl* c) {
    if (!c) return;
    const bool over = inside(c->getViewSize(), p);
    // Only a resting 0 becomes the hover value and only the hover value goes back to 0, so a
    // switch that is on is left alone.
    if (over && c->getValue() == 0.f) c->setValue(kHover);
    if (!over && c->getValue() == kHover) c->setValue(0.f);
  };
  for (long tag : {73L, 74L, 84L, 75L, 76L}) toggleHover(barControl(tag));
  if (psRocker) {
    const CRect& own = psRocker->getViewSize();
    const bar::IRect r{static_cast<int>(own.left), static_cast<int>(own.top),
                       static_cast<int>(own.right), static_cast<int>(own.bottom)};
    const struct {
      CRect half;
      float value;
    } halves[] = {{rectOf(bar::leftHalf(r)), -0.5f}, {rectOf(bar::rightHalf(r)), 0.5f}};
    // The left half is tested first. Moving from left to right, -0.5 becomes 0 and then 0.5 in one
    // pass; moving from right to left, the first pass only clears 0.5 and the next idle sets -0.5.
    for (const auto& h : halves) {
      const bool over = inside(h.half, p);
      if (over && psRocker->getValue() == 0.f) psRocker->setValue(h.value);
      if (!over && psRocker->getValue() == h.value) psRocker->setValue(0.f);
    }
  }
  for (long tag : {79L, 80L, long{kTagStoreMap}, long{kTagLearn}, long{kTagCancel}})
    toggleHover(barControl(tag));
}

void CPresetSystemEditor::valueChanged(CDrawContext* /*context*/, CControl* control) {
  if (!effect || !control) return;
  CPresetSystemEffect* fx = store();
  const float value = control->getValue();
  switch (control->getTag()) {
    case kTagAbout:
      readoutOff = !readoutOff;
      break;
    case kTagName: {
      if (!psName) break;
      char text[CParamDisplay::kTextSize];
      psName->getText(text);
      if (psMenu) {
        psMenu->setEntry(psMenu->getCurrent(), text);
        fx->setPresetName(text);
      }
      break;
    }
    case kTagRocker: {
      long n = fx->getPresetNo();
      if (value > 0) {
        ++n;
      } else if (value < 0) {
        --n;
      } else {
        // A value of 0 is the release and steps nothing.
        break;
      }
      // Stepping stops at the ends: up from 60 gives 61, cut back to 60.
      n = std::clamp(n, 0L, static_cast<long>(kPresets - 1));
      showPreset(n);
      fx->setPresetNo(n);
      break;
    }
    case kTagLearn:
    case kTagCancel:
      switchMode(control->getTag() == kTagLearn, value != 0.f);
      break;
    case kTagStoreMap:
      if (value != 0.f) fx->saveMidiDefaults();
      break;
    case kTagMenu: {
      if (!psMenu) break;
      const long index = psMenu->getCurrent();
      char text[CParamDisplay::kTextSize];
      psMenu->getEntry(index, text);
      // The preset is selected before it is named, because setPresetName takes no number and would
      // otherwise name the one being left.
      fx->setPresetNo(index);
      fx->setPresetName(text);
      if (psName) psName->setText(text);
      break;
    }
    default:
      break;
  }
}

// Switching learn on calls endCancel and then beginLearn; switching it off calls endCancel and
// then endLearn. Only the effect is told, and neither switch's value is written here.
void CPresetSystemEditor::switchMode(bool learn, bool on) {
  CPresetSystemEffect* fx = store();
  // Learn and forget exclude each other: the other mode ends first.
  using Call = void (CPresetSystemEffect::*)();
  const Call other = learn ? &CPresetSystemEffect::endCancel : &CPresetSystemEffect::endLearn;
  const Call begin = learn ? &CPresetSystemEffect::beginLearn : &CPresetSystemEffect::beginCancel;
  const Call end = learn ? &CPresetSystemEffect::endLearn : &CPresetSystemEffect::endCancel;
  (fx->*other)();
  (fx->*(on ? begin : end))();
}

// The arguments are ignored and only a mark is left, as no control may be touched from a foreign
// thread.
void CPresetSystemEditor::presetNameChg(long /*preset*/, const char* /*name*/) { renamed = true; }

void CPresetSystemEditor::endLearn() { learnEnded = true; }

void CPresetSystemEditor::endCancel() { cancelEnded = true; }

void CPresetSystemEditor::showPresetName(const char* name) {
  if (psName) psName->setText(name);
}

void CPresetSystemEditor::setCurrentEntryTitle(const char* name) {
  if (psMenu) psMenu->setEntry(psMenu->getCurrent(), name);
}

void CPresetSystemEditor::setEntryTitle(int entry, const char* name) {
  if (psMenu) psMenu->setEntry(entry, name);
}

void CPresetSystemEditor::selectEntry(int entry) {
  if (psMenu) psMenu->setCurrent(entry);
}

void CPresetSystemEditor::run(void (qrv::files32::PresetFiles::*command)()) {
  // get() is needed because unique_ptr has no ->* operator.
  if (files) (files.get()->*command)();
}

void CPresetSystemEditor::loadBank(void*) { run(&qrv::files32::PresetFiles::loadBank); }
void CPresetSystemEditor::saveBank(void*) { run(&qrv::files32::PresetFiles::saveBank); }
void CPresetSystemEditor::loadPreset(void*) { run(&qrv::files32::PresetFiles::loadPreset); }
void CPresetSystemEditor::savePreset(void*) { run(&qrv::files32::PresetFiles::savePreset); }
void CPresetSystemEditor::loadMidi(void*) { run(&qrv::files32::PresetFiles::loadMidi); }
void CPresetSystemEditor::saveMidi(void*) { run(&qrv::files32::PresetFiles::saveMidi); }
void CPresetSystemEditor::defaultBank(void*) { run(&qrv::files32::PresetFiles::defaultBank); }
void CPresetSystemEditor::resetDefaultBank() { run(&qrv::files32::PresetFiles::resetDefaultBank); }
void CPresetSystemEditor::loadDefaultBank() { run(&qrv::files32::PresetFiles::loadDefaultBank); }

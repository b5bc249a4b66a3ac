/*
 * Builds the preset panel and connects its controls to the effect, the file commands and the
 * stored defaults. open creates the views and fills them from the bank; from then on valueChanged
 * acts on a control's tag, and close forgets the views while the editor object lives on. The image
 * readers get this object as their panel and report new names and selections through it. Names and
 * toggle changes that come from elsewhere wait as pending state until applyPending shows them, on
 * an idle pass or at the end of valueChanged.
 */
#include "presets/editor/presetsystemeditor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/gui/gen4/vstgui.h"
#include "platform/gui/resource.h"
#include "presets/editor/panelcontrols.h"
#include "presets/macroman.h"
#include "presets/presetsystemeffect.h"
#include "resources/art/panel_layout.h"
#include "resources/panel_art.h"
#include "util/stepped.h"

using namespace qrv;

namespace {

const CColor kTextColor(qrv::art::kFieldText[0], qrv::art::kFieldText[1], qrv::art::kFieldText[2],
                        255);
const CColor kNameBackColor(189, 207, 218, 255);

// Where the panel's layout places the control of a tag.
CRect panelRect(long tag) {
  // An unknown tag gives an empty rectangle, so its control would have no area to show or to
  // click.
  for (const qrv::art::Control& c : qrv::art::kPresetControls) {
    if (c.tag == tag) return CRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
  }
  return CRect();
}

// Length of the well-formed UTF-8 sequence at s, 0 when there is none.
std::size_t utf8SequenceAt(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xbf) {
    return i < s.size() && b(i) >= lo && b(i) <= hi;
  };
  // The text must not be empty: the first byte is read without a bounds check, while cont checks
  // the index of each later one.
  const unsigned c = b(0);
  if (c < 0x80) return 1;
  // 0xc0 and 0xc1 are left out because they could only begin overlong forms of one-byte
  // characters.
  if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
  if (c >= 0xe0 && c <= 0xef) {
    // The second byte has a narrower range after two lead bytes: from 0xa0 after 0xe0, which bars
    // overlong forms, and up to 0x9f after 0xed, which bars the surrogates U+D800 to U+DFFF.
    const unsigned lo = c == 0xe0 ? 0xa0 : 0x80;
    const unsigned hi = c == 0xed ? 0x9f : 0xbf;
    return cont(1, lo, hi) && cont(2) ? 3 : 0;
  }
  if (c >= 0xf0 && c <= 0xf4) {
    // Likewise, 0x90 as the lower limit after 0xf0 bars overlong forms, and 0x8f as the upper
    // limit after 0xf4 bars values above U+10FFFF.
    const unsigned lo = c == 0xf0 ? 0x90 : 0x80;
    const unsigned hi = c == 0xf4 ? 0x8f : 0xbf;
    return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
  }
  // Reached by a continuation byte without a lead and by bytes that cannot start a sequence.
  return 0;
}

// A name as the panel shows it. The text drawing takes UTF-8 only, and a name from a file of
// the 32-bit plug-in holds Mac OS Roman bytes: each byte that is not part of well-formed
// UTF-8 is shown as its Mac OS Roman character.
std::string shownName(const char* bytes) {
  std::string_view s(bytes);
  std::string out;
  while (!s.empty()) {
    // Each pass takes at least one byte, so the loop ends. In the bytes 41 8e 42, the first and
    // last pass as A and B, and 8e, a continuation byte without a lead, becomes é.
    const std::size_t n = utf8SequenceAt(s);
    if (n) {
      out.append(s.substr(0, n));
      s.remove_prefix(n);
    } else {
      out += macRomanToUtf8(s.substr(0, 1));
      s.remove_prefix(1);
    }
  }
  return out;
}

// At most the first 24 bytes of a name, ending on a character boundary, terminated.
void cutName(const char* text, char (&out)[kPresetNameLen + 1]) {
  // The scan goes one byte beyond the limit to tell a name of exactly 24 bytes, which is kept
  // whole, from a longer one.
  std::size_t n = strnlen(text, kPresetNameLen + 1);
  if (n > kPresetNameLen) {
    // If the first byte left out is a continuation byte, the cut would split a character, so n
    // moves back to that character's lead byte. A two-byte character at offsets 23 and 24 gives n
    // = 23 and is dropped entirely.
    n = kPresetNameLen;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) --n;
  }
  std::memcpy(out, text, n);
  out[n] = 0;
}

// The frame count must match what the control's draw expects of its strip: five for the rocker,
// three for the buttons.
long frameHeightOf(CBitmap* bitmap, long frames) {
  return static_cast<long>(bitmap->getHeight()) / frames;
}

}  // namespace

CPresetSystemEditor::CPresetSystemEditor(AudioEffect* effect)
    : AEffGUIEditor(effect),
      psEffect(dynamic_cast<CPresetSystemEffect*>(effect)),
      prefs(kPreferencesIdentifier) {
  // For an effect of another type the cast gives null and the store is not made; the methods that
  // forward to it then do nothing. The store keeps references to prefs and remembered, so both
  // must outlive it.
  if (psEffect) defaults.emplace(*psEffect, prefs, remembered, this);
}

// The folder and file names are saved when the editor object goes, not each time its window
// closes.
CPresetSystemEditor::~CPresetSystemEditor() { storePathsAndFilenames(); }

CPresetSystemEffect* CPresetSystemEditor::presetEffect() const { return psEffect; }

bool CPresetSystemEditor::open(void* /*ptr*/) {
  // The frame must exist before this call, since the views made below are added to it.
  if (!frame || !psEffect) return false;
  gui::registerResources(panelArtResources());
  {
    // The names read below already hold every rename made so far.
    std::lock_guard lock(pendingNameMutex);
    namePending = false;
  }

  // Each new bitmap starts with one reference, held by this method until the loop near the end.
  // Several buttons share the same picture.
  auto* background = new CBitmap(128);
  auto* loadPicture = new CBitmap(990);
  auto* savePicture = new CBitmap(991);
  auto* bankPicture = new CBitmap(992);
  auto* presetPicture = new CBitmap(993);
  auto* midiPicture = new CBitmap(994);
  auto* rockerPicture = new CBitmap(995);
  auto* learnPicture = new CBitmap(998);
  auto* forgetPicture = new CBitmap(999);
  CPoint origin(0, 0);
  const long current = psEffect->getPresetNo();
  char name[kPresetNameLen + 1];

  const CRect nameRect = panelRect(kTagPresetName);
  readName(psEffect->bank(), static_cast<int>(current), name);
  psName = new CTextEdit(nameRect, this, kTagPresetName, shownName(name).c_str(), background, 0);
  // The offset is the control's own corner, so the control draws the part of the shared background
  // that lies under it.
  psName->setBackOffset(nameRect.getTopLeft());
  psName->setFont(kNormalFontVerySmall);
  psName->setFontColor(kTextColor);
  psName->setFrameColor(kTextColor);
  psName->setBackColor(kNameBackColor);
  psName->setHoriAlign(kCenterText);
  frame->addView(psName);

  const CRect menuRect = panelRect(kTagPresetMenu);
  // The menu draws neither itself nor its text: the name field shows the current name, and this
  // view serves to open the pop-up.
  psMenu = new COptionMenu(menuRect, this, kTagPresetMenu, background, nullptr,
                           kPopupStyle | kCheckStyle | kNoTextStyle | kNoDrawStyle);
  psMenu->setBackOffset(menuRect.getTopLeft());
  psMenu->setNbItemsPerColumn(16);
  // Items are added in record order, so an item's index is its preset number. setTitle, setCurrent
  // and the menu's value depend on this.
  for (int k = 0; k < kNumPresets; ++k) {
    readName(psEffect->bank(), k, name);
    // An item of its own: a title "-" would otherwise become a separator.
    psMenu->addEntry(new CMenuItem(shownName(name).c_str()));
  }
  psMenu->setCurrent(current);
  frame->addView(psMenu);

  psRocker =
      new CPSRockerSwitch(panelRect(kTagRocker), this, kTagRocker, frameHeightOf(rockerPicture, 5),
                          rockerPicture, origin, kHorizontal);
  frame->addView(psRocker);

  // Both helpers put the new control into the member passed by reference and add it to the frame,
  // which then owns it.
  const auto saveLoad = [&](CSaveLoadButton*& pointer, const CRect& r, long tag, CBitmap* b) {
    pointer = new CSaveLoadButton(r, this, tag, frameHeightOf(b, 3), b, origin);
    frame->addView(pointer);
  };
  const auto kick = [&](CPSKickButton*& pointer, const CRect& r, long tag, CBitmap* b,
                        bool doubleClickOnly) {
    pointer = new CPSKickButton(r, this, tag, frameHeightOf(b, 3), b, origin, doubleClickOnly);
    frame->addView(pointer);
  };
  saveLoad(psLoadBank, panelRect(kTagLoadBank), kTagLoadBank, loadPicture);
  saveLoad(psSaveBank, panelRect(kTagSaveBank), kTagSaveBank, savePicture);
  // The last argument makes the default buttons wait for a double click, so a stray single click
  // cannot overwrite a stored default. The A/B buttons below act on a single click.
  kick(psDefaultBank, panelRect(kTagDefaultBank), kTagDefaultBank, bankPicture, true);
  saveLoad(psLoadPreset, panelRect(kTagLoadPreset), kTagLoadPreset, loadPicture);
  saveLoad(psSavePreset, panelRect(kTagSavePreset), kTagSavePreset, savePicture);
  kick(psDefaultPreset, panelRect(kTagDefaultPreset), kTagDefaultPreset, presetPicture, true);
  kick(psRecallA, panelRect(kTagRecallA), kTagRecallA, loadPicture, false);
  kick(psStoreA, panelRect(kTagStoreA), kTagStoreA, savePicture, false);
  kick(psRecallB, panelRect(kTagRecallB), kTagRecallB, loadPicture, false);
  kick(psStoreB, panelRect(kTagStoreB), kTagStoreB, savePicture, false);

  const CRect readoutRect = panelRect(kTagReadout);
  psReadout = new CParamDisplay(readoutRect, background, 0);
  psReadout->setTag(kTagReadout);
  psReadout->setBackOffset(readoutRect.getTopLeft());
  psReadout->setFont(kNormalFontVerySmall);
  psReadout->setFontColor(kTextColor);
  psReadout->setFrameColor(kTextColor);
  psReadout->setHoriAlign(kCenterText);
  psReadout->setStringConvert(convertCC);
  psReadout->setValue(0);
  frame->addView(psReadout);

  psLearn = new CPSOnOffButton(panelRect(kTagLearn), this, kTagLearn, learnPicture);
  frame->addView(psLearn);
  saveLoad(psLoadMidi, panelRect(kTagLoadMidi), kTagLoadMidi, loadPicture);
  saveLoad(psSaveMidi, panelRect(kTagSaveMidi), kTagSaveMidi, savePicture);
  kick(psDefaultMidi, panelRect(kTagDefaultMidi), kTagDefaultMidi, midiPicture, true);
  psForget = new CPSOnOffButton(panelRect(kTagForget), this, kTagForget, forgetPicture);
  frame->addView(psForget);

  for (CBitmap* b : {background, loadPicture, savePicture, bankPicture, presetPicture, midiPicture,
                     rockerPicture, learnPicture, forgetPicture}) {
    // Releases the references from new. The controls hold their own, so a bitmap lives as long as
    // a control uses it.
    b->forget();
  }

  // Opening switches learn and forget off; the calls back show both toggles off.
  psEffect->endLearn();
  psEffect->endCancel();
  // Must follow the two calls above, whose effect on the toggles is left as pending flags, and the
  // creation of both toggles.
  applyPending();
  // So that the first drawing shows the readout of the pointer, not controller 0.
  updateReadout();
  return true;
}

void CPresetSystemEditor::close() {
  // The frame owns the views. The pointers are cleared because calls can still arrive while the
  // panel is closed, and the methods that update controls test them for null.
  psName = nullptr;
  psMenu = nullptr;
  psRocker = nullptr;
  psLoadBank = nullptr;
  psSaveBank = nullptr;
  psDefaultBank = nullptr;
  psLoadPreset = nullptr;
  psSavePreset = nullptr;
  psDefaultPreset = nullptr;
  psRecallA = nullptr;
  psStoreA = nullptr;
  psRecallB = nullptr;
  psStoreB = nullptr;
  psReadout = nullptr;
  psLearn = nullptr;
  psLoadMidi = nullptr;
  psSaveMidi = nullptr;
  psDefaultMidi = nullptr;
  psForget = nullptr;
}

// The result is null for a closed panel as well as for an unknown tag, so callers must test it.
CControl* CPresetSystemEditor::panelControl(long tag) const {
  switch (tag) {
    case kTagPresetName:
      return psName;
    case kTagRocker:
      return psRocker;
    case kTagLoadBank:
      return psLoadBank;
    case kTagSaveBank:
      return psSaveBank;
    case kTagLoadPreset:
      return psLoadPreset;
    case kTagSavePreset:
      return psSavePreset;
    case kTagReadout:
      return psReadout;
    case kTagLearn:
      return psLearn;
    case kTagLoadMidi:
      return psLoadMidi;
    case kTagSaveMidi:
      return psSaveMidi;
    case kTagDefaultMidi:
      return psDefaultMidi;
    case kTagForget:
      return psForget;
    case kTagPresetMenu:
      return psMenu;
    case kTagDefaultBank:
      return psDefaultBank;
    case kTagDefaultPreset:
      return psDefaultPreset;
    case kTagStoreA:
      return psStoreA;
    case kTagStoreB:
      return psStoreB;
    case kTagRecallA:
      return psRecallA;
    case kTagRecallB:
      return psRecallB;
    default:
      return nullptr;
  }
}

// Shows what other threads have left since the last idle pass.
void CPresetSystemEditor::idleBeforeEvents() { applyPending(); }

void CPresetSystemEditor::idleBeforeDraw() { updateReadout(); }

void CPresetSystemEditor::updateReadout() {
  if (!psEffect || !frame || !psReadout) return;
  CPoint where;
  // Without a pointer position the readout keeps its last text.
  if (!frame->getCurrentMouseLocation(where)) return;
  long entry = 129;  // the empty text
  if (auto* control = dynamic_cast<CControl*>(frame->getViewAt(where))) {
    const long tag = control->getTag();
    // In this range a control's tag is also its parameter number. Anything else under the pointer
    // leaves the empty text.
    if (tag >= 0 && tag < kNumSoundParams) {
      const long cc = psEffect->getMidiCC(static_cast<int>(tag));
      // A parameter on controller 7 gives entry 7; one without a controller gives 128.
      entry = cc >= 0 && cc < kNumControllers ? cc : 128;  // 999: not assigned
    }
  }
  // The count must be the one convertCC uses to turn the value back into an entry, or the readout
  // would show another name.
  psReadout->setValue(long2float(entry, kNumCCNames));
}

void CPresetSystemEditor::beginEdit(long index) {
  // Panel tags are not host parameters, so their edit brackets stop here.
  if (index < kFirstPanelTag || index > kLastPanelTag) AEffGUIEditor::beginEdit(index);
}

void CPresetSystemEditor::endEdit(long index) {
  // Must test the same range as beginEdit, so that the host gets brackets in pairs.
  if (index < kFirstPanelTag || index > kLastPanelTag) AEffGUIEditor::endEdit(index);
}

void CPresetSystemEditor::valueChanged(CControl* control) {
  if (!control || !psEffect) return;
  const long tag = control->getTag();
  if (tag < kFirstPanelTag || tag > kLastPanelTag) return;
  const float v = control->getValue();
  // The preset number before the change: the rocker steps from it, and a typed name belongs to it.
  const long n = psEffect->getPresetNo();
  char name[kPresetNameLen + 1];

  switch (tag) {
    case kTagPresetName: {
      auto* field = dynamic_cast<CTextEdit*>(control);
      if (!field) break;
      cutName(field->getText(), name);
      // The shortened text goes back into the field, so that the field shows the same name as the
      // menu and the record.
      field->setText(name);
      // The entry of the record that setPresetName renames.
      setTitle(n, name);
      // A rename still waiting for this entry is older than the typed name; applyPending at the
      // end would otherwise put it back on the panel.
      dropPendingName(n);
      psEffect->setPresetName(name);
      break;
    }
    case kTagRocker: {
      if (v == 0.f) break;  // the release
      // The step stops at the ends and does not wrap: left from preset 0 stays at 0, and right
      // from the last preset stays there.
      const long m = v > 0.f ? std::min<long>(n + 1, kNumPresets - 1) : std::max<long>(n - 1, 0);
      readName(psEffect->bank(), static_cast<int>(m), name);
      if (psMenu) psMenu->setCurrent(m);
      if (psName) psName->setText(shownName(name).c_str());
      psEffect->setPresetNo(m);
      // Must come after setPresetNo, because it names the current preset: in the other order the
      // target's name would go into the preset being left. The menu case keeps the same order.
      psEffect->setPresetName(name);
      break;
    }
    case kTagLoadBank:
      // The load buttons send 0.5 for a plain right click, which asks for the byte-reversed
      // reading. The preset and MIDI loads below use the same test.
      loadBank(v == 0.5f);
      break;
    case kTagSaveBank:
      saveBank();
      break;
    case kTagLoadPreset:
      loadPreset(v == 0.5f);
      break;
    case kTagSavePreset:
      savePreset();
      break;
    case kTagReadout:
      break;
    case kTagLearn:
      // Learn and forget exclude each other, so a change of either toggle first ends the other
      // mode.
      psEffect->endCancel();
      if (v == 0.f) {
        psEffect->endLearn();
      } else {
        // If the flag stayed set, applyPending below would switch the toggle off just after the
        // user switched it on.
        learnOffPending = false;  // an earlier end is overtaken by this start
        psEffect->beginLearn();
      }
      break;
    case kTagLoadMidi:
      loadMidi(v == 0.5f);
      break;
    case kTagSaveMidi:
      saveMidi();
      break;
    case kTagDefaultMidi:
      if (v != 0.f) saveDefaultMidi();
      break;
    case kTagForget:
      psEffect->endLearn();
      if (v == 0.f) {
        psEffect->endCancel();
      } else {
        // Cleared for the same reason as the learn flag above, and before the new mode begins.
        forgetOffPending = false;
        psEffect->beginCancel();
      }
      break;
    case kTagPresetMenu: {
      // The value is the item's index as a float. Adding 0.5 before the cut rounds it, so 6.9999
      // gives 7, and the clamp keeps a value such as -1 inside the bank, here at 0.
      const long m = std::clamp<long>(static_cast<long>(v + 0.5f), 0, kNumPresets - 1);
      if (psMenu) psMenu->setCurrent(m);
      // The record, which the entry's title mirrors; it is never behind a pending rename.
      readName(psEffect->bank(), static_cast<int>(m), name);
      psEffect->setPresetNo(m);
      psEffect->setPresetName(name);
      if (psName) psName->setText(shownName(name).c_str());
      break;
    }
    case kTagDefaultBank:
      // The button sends 1.0 for a plain double click and 0.5 with Command held; 0.75 lies between
      // them. The default preset below is handled alike.
      if (v >= 0.75f) {
        saveDefaultBank();
      } else {
        resetDefaultBank();
      }
      break;
    case kTagDefaultPreset:
      if (v >= 0.75f) {
        saveDefaultPreset();
      } else {
        resetDefaultPreset();
      }
      break;
    case kTagStoreA:
      storeA();
      break;
    case kTagStoreB:
      storeB();
      break;
    case kTagRecallA:
      recallA();
      break;
    case kTagRecallB:
      recallB();
      break;
    default:
      break;
  }
  // This is the user-interface thread: show what the effect's calls back left at once.
  applyPending();
}

// Threads: endLearn and endCancel may come from the thread that delivers MIDI and
// nameChangedExternal from the host's thread, while this thread opens and closes the panel.
// They only leave pending state; applyPending, on the user-interface thread only, moves it
// into the controls that exist then.

void CPresetSystemEditor::endLearn() { learnOffPending = true; }

// An atomic flag is enough without the lock, as it carries no data, and several ends before the
// next pass merge into one.
void CPresetSystemEditor::endCancel() { forgetOffPending = true; }

void CPresetSystemEditor::nameChangedExternal(const char* name) {
  if (!name) return;
  std::lock_guard lock(pendingNameMutex);
  // The bytes are copied because the caller's string need not live until the panel is updated.
  const std::size_t n = strnlen(name, kPresetNameLen);
  std::memcpy(pendingName, name, n);
  pendingName[n] = 0;
  // The entry is noted now, since another preset may be current when the name is shown.
  pendingNameEntry = psEffect ? psEffect->getPresetNo() : 0;
  namePending = true;
}

void CPresetSystemEditor::applyPending() {
  // exchange reads and clears in one step, so an end arriving at the same moment is taken now or
  // kept for the next pass. With the panel closed the flag is used up without effect, which is
  // enough because open ends both modes again.
  if (learnOffPending.exchange(false) && psLearn) psLearn->setValue(0);
  if (forgetOffPending.exchange(false) && psForget) psForget->setValue(0);
  char name[kPresetNameLen + 1];
  long entry = 0;
  {
    // The lock covers the copying alone, so a thread that delivers a name does not wait for the
    // controls to be updated.
    std::lock_guard lock(pendingNameMutex);
    if (!namePending) return;
    namePending = false;
    std::memcpy(name, pendingName, sizeof name);
    entry = pendingNameEntry;
  }
  setTitle(entry, name);
  // The field shows the current preset; a name for any other entry changes just the menu.
  if (psName && psEffect && psEffect->getPresetNo() == entry) {
    psName->setText(shownName(name).c_str());
  }
}

void CPresetSystemEditor::dropPendingName(long entry) {
  // A later write of the same entry on this thread supersedes a rename not yet shown.
  std::lock_guard lock(pendingNameMutex);
  // A rename waiting for another entry stays pending.
  if (namePending && pendingNameEntry == entry) namePending = false;
}

void CPresetSystemEditor::setTitle(long entry, const char* name) {
  // A closed panel needs no update, as open reads the titles from the bank.
  if (!psMenu) return;
  if (CMenuItem* item = psMenu->getEntry(entry)) item->setTitle(shownName(name).c_str());
}

void CPresetSystemEditor::showPresetName(const char* name) {
  // The image readers pass names as raw record bytes, so they are converted here for display.
  if (psName) psName->setText(shownName(name).c_str());
}

void CPresetSystemEditor::setCurrentEntryTitle(const char* name) {
  // The current preset's entry: the record the reader has just renamed.
  if (!psMenu || !psEffect) return;
  const long entry = psEffect->getPresetNo();
  setTitle(entry, name);
  // The name just read is newer than a rename still waiting for this entry, which would otherwise
  // replace it at the next applyPending.
  dropPendingName(entry);
}

void CPresetSystemEditor::setEntryTitle(int entry, const char* name) {
  // A rename left pending here while the panel is closed is discarded by open.
  if (!psMenu) return;
  setTitle(entry, name);
  dropPendingName(entry);
}

void CPresetSystemEditor::selectEntry(int entry) {
  // Moves the menu's selection alone; the effect's preset number is not touched here.
  if (psMenu) psMenu->setCurrent(entry);
}

void CPresetSystemEditor::loadDefaults() {
  if (defaults) defaults->loadDefaults();
}

// The six image operations.

void CPresetSystemEditor::BufferToBank(const bankfilestruct* image, bool reverse) {
  // The qrv:: is needed: inside the class the plain name would find this method and not the free
  // function.
  if (psEffect) qrv::BufferToBank(*psEffect, image, reverse, this);
}
void CPresetSystemEditor::BankToBuffer(bankfilestruct* image) {
  // Without an effect the image keeps what the caller put in it, which is zeros in the save
  // commands.
  if (psEffect) qrv::BankToBuffer(*psEffect, image);
}
void CPresetSystemEditor::BufferToPreset(const presetfilestruct* image, bool reverse) {
  if (psEffect) qrv::BufferToPreset(*psEffect, image, reverse, this);
}
void CPresetSystemEditor::PresetToBuffer(presetfilestruct* image) {
  if (psEffect) qrv::PresetToBuffer(*psEffect, image);
}
void CPresetSystemEditor::BufferToMidi(const midifilestruct* image, bool reverse) {
  // No panel is passed: the readout asks the effect for the assignment on each idle pass and so
  // follows a load by itself.
  if (psEffect) qrv::BufferToMidi(*psEffect, image, reverse);
}
void CPresetSystemEditor::MidiToBuffer(midifilestruct* image) {
  if (psEffect) qrv::MidiToBuffer(*psEffect, image);
}

// Stored defaults, A/B memories and remembered names.

void CPresetSystemEditor::loadDefaultBank() {
  // The store does not depend on the window, so this and the following methods also work while the
  // panel is closed.
  if (defaults) defaults->loadDefaultBank();
}
void CPresetSystemEditor::loadDefaultPreset() {
  if (defaults) defaults->loadDefaultPreset();
}
void CPresetSystemEditor::loadDefaultMidi() {
  if (defaults) defaults->loadDefaultMidi();
}
void CPresetSystemEditor::saveDefaultBank() {
  if (defaults) defaults->saveDefaultBank();
}
void CPresetSystemEditor::saveDefaultPreset() {
  if (defaults) defaults->saveDefaultPreset();
}
void CPresetSystemEditor::saveDefaultMidi() {
  if (defaults) defaults->saveDefaultMidi();
}
void CPresetSystemEditor::storeA() {
  if (defaults) defaults->storeA();
}
void CPresetSystemEditor::storeB() {
  if (defaults) defaults->storeB();
}
void CPresetSystemEditor::recallA() {
  // The memories lie in the preferences shared by all instances, so this may bring back a preset
  // that another instance stored.
  if (defaults) defaults->recallA();
}
void CPresetSystemEditor::recallB() {
  if (defaults) defaults->recallB();
}
void CPresetSystemEditor::resetDefaultBank() {
  if (defaults) defaults->resetDefaultBank();
}
void CPresetSystemEditor::resetDefaultPreset() {
  if (defaults) defaults->resetDefaultPreset();
}
void CPresetSystemEditor::resetDefaultMidi() {
  if (defaults) defaults->resetDefaultMidi();
}
void CPresetSystemEditor::recallPathsAndFilenames() {
  if (defaults) defaults->recallPathsAndFilenames();
}
void CPresetSystemEditor::storePathsAndFilenames() {
  // The destructor calls this too, from its body, while the store and the texts it refers to still
  // exist.
  if (defaults) defaults->storePathsAndFilenames();
}

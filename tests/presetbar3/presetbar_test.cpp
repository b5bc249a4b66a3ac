// The 32-bit preset bar: layout, rocker, name field and menu, learn and cancel, the controller
// map default, the controller readout and the hover emulation.
#include <filesystem>
#include <thread>

#include "editor/gen3/knobs.h"
#include "editor/gen3/presetsystemeditor.h"
#include "platform/gui/filedialog.h"
#include "presets/editor/ccnames.h"
#include "tests/common/temphome.h"
#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

// The 32-bit store, recording what the bar asks of it.
class RecordingStore : public CPresetSystemEffect {
 public:
  // The log is handed in by the fixture and shared, so calls from the bar and calls a test makes
  // on the store land in one list, in the order they happen.
  explicit RecordingStore(Log& log) : CPresetSystemEffect(nullptr), log(log) {
    setUniqueID(0x5451354E);  // 'TQ5N', as the effect sets it before its editor exists
  }
  // No test here runs audio, so the body stays empty.
  void processReplacing(float** /*in*/, float** /*out*/, VstInt32 /*frames*/) override {}
  // Records the request first and then lets the base class carry it out, so preset and name really
  // change. A test that must move the store without leaving an entry calls the base version by its
  // qualified name.
  void setPresetNo(long n) override {
    log.push_back("setPresetNo " + std::to_string(n));
    CPresetSystemEffect::setPresetNo(n);
  }
  void setPresetName(const char* name) override {
    log.push_back(std::string("setPresetName ") + name);
    CPresetSystemEffect::setPresetName(name);
  }
  // This and the four overrides below record the call and stop there: the base versions do not
  // run. What the tests see on the learn and cancel buttons therefore comes from the editor alone.
  void beginLearn() override { log.push_back("beginLearn"); }
  void endLearn() override { log.push_back("endLearn"); }
  void beginCancel() override { log.push_back("beginCancel"); }
  void endCancel() override { log.push_back("endCancel"); }
  void saveMidiDefaults() override { log.push_back("saveMidiDefaults"); }
  // A reference to the fixture's list, so the fixture has to outlive the store; TearDown deletes
  // the store while the list still exists.
  Log& log;
};

class BarEditor : public CPresetSystemEditor {
 public:
  // ERect counts top, left, bottom, right, so this is 171 high and 875 wide, the same area that
  // open() gives to the frame as left, top, right, bottom.
  explicit BarEditor(AudioEffect* effect) : CPresetSystemEditor(effect) {
    rect = ERect{0, 0, 171, 875};
  }
  // The frame has to exist before the preset bar's own open() runs, because that call puts the
  // controls into it. The window may be null, as in every test here.
  bool open(void* window) override {
    AEffGUIEditor::open(window);
    frame = new MyFrame(CRect(0, 0, 875, 171), window, this);
    return CPresetSystemEditor::open(window);
  }
  CFrame* f() const { return frame; }
};

// Opens the bar on a store that records its calls. Tests act through scripted input and idle(),
// then look at three things: the calls in the log, the values of the controls found by tag, and
// the presets in the store.
class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    store = new RecordingStore(log);
    editor = new BarEditor(store);
    ASSERT_TRUE(editor->open(nullptr));
    frame = editor->f();
    input = std::make_unique<ScriptedInput>(frame->platformFrame());
    polls = std::make_unique<PollScript>(frame->platformFrame());
    // One idle settles the opening, and the log is emptied after it, because opening already
    // records endLearn and endCancel. Each test thus starts from an empty log.
    editor->idle();
    log.clear();
  }
  void TearDown() override {
    // Both scripts were built on the platform frame, so they go before the editor closes, and the
    // editor closes before the store it works on is deleted.
    input.reset();
    polls.reset();
    editor->close();
    delete store;
  }
  // The pointer moves to `p` (no button) and the bar idles.
  void hoverAt(const CPoint& p) {
    input->move(p);
    editor->idle();
  }
  CControl* control(long tag) { return editor->barControl(tag); }
  std::string presetNameOf(int n) {
    char text[32] = {};
    store->programs[n].getName(text);
    return text;
  }
  // Turns the value of control 77 into text with convertCC, so the tests compare controller names
  // without looking at pixels.
  std::string readout() {
    char text[CParamDisplay::kTextSize];
    convertCC(control(77)->getValue(), text);
    return text;
  }
  std::string nameField() {
    char text[CParamDisplay::kTextSize];
    static_cast<CTextEdit*>(control(71))->getText(text);
    return text;
  }

  // Constructed with the fixture, before SetUp makes the store and the editor, and destroyed after
  // TearDown, so the temporary home exists for as long as they do.
  qrv::test::TempHome home{"qrv-bar32"};
  Log log;
  RecordingStore* store = nullptr;
  BarEditor* editor = nullptr;
  CFrame* frame = nullptr;
  std::unique_ptr<ScriptedInput> input;
  std::unique_ptr<PollScript> polls;
};

struct Placement {
  long tag;
  CRect rect;
};

TEST_F(Bar, PlacesItsFourteenControlsForTheFullPanel) {
  const Placement table[] = {
      {71, CRect(127, 158, 238, 168)}, {83, CRect(239, 158, 250, 168)},
      {72, CRect(255, 158, 279, 169)}, {73, CRect(334, 156, 359, 170)},
      {74, CRect(360, 156, 384, 170)}, {84, CRect(386, 156, 411, 170)},
      {75, CRect(69, 156, 94, 170)},   {76, CRect(95, 156, 120, 170)},
      {77, CRect(727, 158, 813, 168)}, {78, CRect(822, 156, 836, 170)},
      {79, CRect(649, 156, 674, 170)}, {80, CRect(675, 156, 700, 170)},
      {81, CRect(701, 156, 726, 170)}, {82, CRect(839, 156, 853, 170)},
  };
  // The count matches the table, so an additional view would fail here even though the loop looks
  // up only known tags.
  EXPECT_EQ(frame->getNbViews(), 14);
  for (const Placement& p : table) {
    ASSERT_NE(control(p.tag), nullptr) << p.tag;
    EXPECT_EQ(control(p.tag)->getViewSize(), p.rect) << p.tag;
  }
  EXPECT_EQ(nameField(), "*Init");
  auto* menu = static_cast<COptionMenu*>(control(83));
  // One entry for each preset from 0 to 60. At 16 a column they fill three columns and leave 13
  // for a fourth.
  EXPECT_EQ(menu->getNbEntries(), 61);
  EXPECT_EQ(menu->getStyle(), 0x1400);
  EXPECT_EQ(menu->getNbItemsPerColumn(), 16);
}

TEST_F(Bar, OpeningSwitchesLearnAndCancelOff) {
  // SetUp has opened the editor and emptied the log, so a second opening is needed to see what
  // opening asks for. It makes a new frame, hence the fresh pointer.
  editor->close();
  log.clear();
  ASSERT_TRUE(editor->open(nullptr));
  frame = editor->f();
  EXPECT_EQ(log, (Log{"endLearn", "endCancel"}));
}

TEST_F(Bar, RockerStepsThroughThePresetsAndStaysInRange) {
  // The rocker spans x 255 to 279 with its middle at 267, so 260 steps down and 275 steps up. At
  // either end the bar still calls setPresetNo, with the number held at 0 or 60.
  polls->release(CPoint(260, 160));
  input->press(CPoint(260, 160));  // left half at preset 0: 0 again
  editor->idle();
  polls->release(CPoint(275, 160));
  input->press(CPoint(275, 160));  // right half: 1
  editor->idle();
  EXPECT_EQ(log, (Log{"setPresetNo 0", "setPresetNo 1"}));
  EXPECT_EQ(nameField(), presetNameOf(1));
  // The qualified call goes straight to the base class and jumps to the last preset without an
  // entry in the log.
  store->CPresetSystemEffect::setPresetNo(60);
  log.clear();
  polls->release(CPoint(275, 160));
  input->press(CPoint(275, 160));
  EXPECT_EQ(log, (Log{"setPresetNo 60"}));
}

TEST_F(Bar, TypingANameRenamesTheMenuEntryAndThePreset) {
  input->click(CPoint(150, 163));
  // Five Backspaces for the five characters of "*Init". The single log entry below shows that
  // typing alone sends nothing and that Return commits the name.
  for (int i = 0; i < 5; ++i) input->key(0, kKeyBack);
  input->type("Dub");
  input->returnKey();
  EXPECT_EQ(log, (Log{"setPresetName Dub"}));
  char entry[CParamDisplay::kTextSize];
  static_cast<COptionMenu*>(control(83))->getEntry(0, entry);
  EXPECT_STREQ(entry, "Dub");
}

TEST_F(Bar, MenuSelectsThePresetAndItsName) {
  auto* menu = static_cast<COptionMenu*>(control(83));
  // Setting the entry and reporting the change by hand takes the place of a pick from the open
  // menu.
  menu->setCurrent(5);
  editor->valueChanged(nullptr, menu);
  char entry[CParamDisplay::kTextSize];
  menu->getEntry(5, entry);
  // setPresetName carries no preset number, so the selection has to come first for the name to
  // reach preset 5.
  EXPECT_EQ(log, (Log{"setPresetNo 5", std::string("setPresetName ") + entry}));
  EXPECT_EQ(nameField(), entry);
}

TEST_F(Bar, LearnAndCancelSwitchEachOther) {
  input->click(CPoint(825, 160));  // learn on
  EXPECT_FLOAT_EQ(control(78)->getValue(), 2.f / 3);
  input->click(CPoint(825, 160));  // learn off
  EXPECT_FLOAT_EQ(control(78)->getValue(), 0.f);
  input->click(CPoint(845, 160));  // cancel on
  // Two entries per click: each click first ends the other mode, even if it was not on, and then
  // starts or ends its own.
  EXPECT_EQ(log,
            (Log{"endCancel", "beginLearn", "endCancel", "endLearn", "endLearn", "beginCancel"}));
}

TEST_F(Bar, AnEndOfLearnFromAnotherThreadShowsAtTheNextIdle) {
  input->click(CPoint(825, 160));
  ASSERT_FLOAT_EQ(control(78)->getValue(), 2.f / 3);
  std::thread midi([this] { editor->endLearn(); });
  // Once joined, endLearn() has returned, so the unchanged value below proves that it leaves the
  // control alone until idle() runs.
  midi.join();
  EXPECT_FLOAT_EQ(control(78)->getValue(), 2.f / 3);
  // The point lies away from the button, so no hover value can take the place of the 0 expected
  // next.
  hoverAt(CPoint(500, 100));
  EXPECT_EQ(control(78)->getValue(), 0.f);
}

TEST_F(Bar, TheStoreButtonSavesTheMapOncePerClick) {
  // Two steps over the button and the release are scripted ahead of the press, and still only one
  // save may be recorded.
  polls->step(CPoint(710, 160));
  polls->step(CPoint(710, 160));
  polls->release(CPoint(710, 160));
  input->press(CPoint(710, 160));
  EXPECT_EQ(log, (Log{"saveMidiDefaults"}));
}

TEST_F(Bar, ReadoutNamesTheControllerOfTheParameterUnderTheMouse) {
  frame->addView(new CInvisableKnob(CRect(10, 10, 40, 40), editor, 3, nullptr));
  frame->addView(new CInvisableKnob(CRect(50, 10, 80, 40), editor, 50, nullptr));
  frame->addView(new CInvisableKnob(CRect(90, 10, 120, 40), editor, 7, nullptr));
  // Four outcomes follow: parameter 3 shows the name of controller 23, parameter 50 an empty text,
  // parameter 7 without its controller "not assigned", and a point without a knob an empty text
  // again.
  store->attachMidi(3, 23);
  store->detachMidiParam(7);
  hoverAt(CPoint(20, 20));
  EXPECT_EQ(readout(), ccnames[23]);
  hoverAt(CPoint(60, 20));
  EXPECT_EQ(readout(), "");
  hoverAt(CPoint(100, 20));
  EXPECT_EQ(readout(), "not assigned");
  hoverAt(CPoint(500, 100));
  EXPECT_EQ(readout(), "");
}

TEST_F(Bar, TheAboutAreaRestsTheReadoutWhileItsViewIsUp) {
  frame->addView(new CInvisableKnob(CRect(10, 10, 40, 40), editor, 3, nullptr));
  store->attachMidi(3, 23);
  hoverAt(CPoint(20, 20));
  // This control is never added to the frame; its tag 70 is what the editor reacts to. The same
  // message opens the view the first time and closes it the second.
  CControl about(CRect(0, 0, 1, 1), nullptr, 70);
  editor->valueChanged(nullptr, &about);  // opened
  EXPECT_TRUE(editor->isReadoutOff());
  // The assignment changes while the readout rests, so a readout still at work would show 24 at
  // the next hover.
  store->attachMidi(3, 24);
  hoverAt(CPoint(21, 20));
  EXPECT_EQ(readout(), ccnames[23]);
  editor->valueChanged(nullptr, &about);  // closed
  hoverAt(CPoint(20, 20));
  EXPECT_EQ(readout(), ccnames[24]);
}

TEST_F(Bar, HoverShowsOnButtonsAndTheRockerHalvesButLeavesSwitchedOnOnesAlone) {
  hoverAt(CPoint(340, 160));
  EXPECT_FLOAT_EQ(control(73)->getValue(), 0.34f);
  hoverAt(CPoint(300, 100));
  EXPECT_EQ(control(73)->getValue(), 0.f);
  hoverAt(CPoint(267, 160));  // the middle belongs to both halves' edges: left first
  EXPECT_FLOAT_EQ(control(72)->getValue(), -0.5f);
  hoverAt(CPoint(270, 160));
  EXPECT_FLOAT_EQ(control(72)->getValue(), 0.5f);
  hoverAt(CPoint(300, 100));
  EXPECT_EQ(control(72)->getValue(), 0.f);
  input->click(CPoint(825, 160));  // learn on
  // Still over the button: a plain hover value such as 0.34 would overwrite the switched-on 2/3.
  hoverAt(CPoint(826, 161));
  EXPECT_FLOAT_EQ(control(78)->getValue(), 2.f / 3);
}

TEST_F(Bar, TypedButtonsSaveAndLoadTheBankThroughTheFileLayer) {
  auto dialog = std::make_shared<qrv::gui::ScriptedFileDialog>();
  qrv::gui::setFileDialogBackend(dialog);
  const std::string path = (home.path() / "files" / "mine.qrvb").string();
  std::filesystem::create_directories(home.path() / "files");
  const std::string before = presetNameOf(3);
  dialog->choose(path);
  polls->release(CPoint(370, 160));
  input->press(CPoint(370, 160));  // save bank
  ASSERT_TRUE(std::filesystem::exists(path));
  // 13181 is a 5-byte header plus 61 records of 216 bytes, each a 24-byte name and 48 floats of 4
  // bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 13181u);
  // Changed between saving and loading, so the old name can only come back from the file.
  store->programs[3].setName("changed");
  dialog->choose(path);
  editor->idle();
  polls->release(CPoint(340, 160));
  input->press(CPoint(340, 160));  // load bank
  EXPECT_EQ(presetNameOf(3), before);
  char entry[CParamDisplay::kTextSize];
  static_cast<COptionMenu*>(control(83))->getEntry(3, entry);
  EXPECT_EQ(entry, before);
  // The backend is set for the whole process, so the scripted dialog must not stay installed for
  // later tests.
  qrv::gui::setFileDialogBackend(nullptr);
}

TEST_F(Bar, CommandClickOnTheDefaultBankButtonForgetsTheDefaultWithoutADialog) {
  auto dialog = std::make_shared<qrv::gui::ScriptedFileDialog>();
  qrv::gui::setFileDialogBackend(dialog);
  polls->release(CPoint(390, 160));
  input->press(CPoint(390, 160), kMouseLeft, kModControl);
  // Exactly Command asks for no file; adding Shift below makes the same button open one dialog.
  EXPECT_TRUE(dialog->requests.empty());
  polls->release(CPoint(390, 160));
  editor->idle();
  input->press(CPoint(390, 160), kMouseLeft, kModControl | kModShift);  // not exactly Command
  EXPECT_EQ(dialog->requests.size(), 1u);
  qrv::gui::setFileDialogBackend(nullptr);
}

}  // namespace
}  // namespace qrv::gui::test3

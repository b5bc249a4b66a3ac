// The preset panel on an offscreen frame, driven by scripted mouse input: its controls, the
// preset menu and rocker, the name field, learn and forget, the controller readout, the
// default and memory buttons, host renames.
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "platform/gui/gen4/optionmenupopup.h"
#include "tests/common/storerecords.h"
#include "tests/preseteditor/support.h"
#include "util/stepped.h"

namespace qrv::test {
namespace {

using gui::kModControl;
using gui::kMouseLeft;
using gui::kMouseRight;

// Rows stand in the order the controls are added to the frame, which is not the order of their
// tags: 83 comes second and 84 sixth. Moving a control means moving its row, since row k is
// compared with view 3 + k. The tags 71 to 89 each occur once, which is what the loop after
// closing relies on.
TEST_F(PanelTest, OpenBuildsTheNineteenControlsInOrderWithTheirRectanglesAndBitmaps) {
  struct Row {
    long tag;
    const char* type;
    CRect rect;
    int bitmap;
    long frames;  // 0: not a strip control
  };
  const Row rows[] = {
      {71, "CTextEdit", {210, 156.5, 322, 169.5}, 128, 0},
      {83, "COptionMenu", {322, 157, 335, 169}, 128, 0},
      {72, "CPSRockerSwitch", {342, 156, 372, 169}, 995, 5},
      {73, "CSaveLoadButton", {87, 156, 104, 171}, 990, 3},
      {74, "CSaveLoadButton", {36, 156, 53, 171}, 991, 3},
      {84, "CPSKickButton", {53, 156, 85, 169}, 992, 3},
      {75, "CSaveLoadButton", {179, 156, 196, 171}, 990, 3},
      {76, "CSaveLoadButton", {116, 156, 133, 171}, 991, 3},
      {85, "CPSKickButton", {134, 156, 178, 169}, 993, 3},
      {88, "CPSKickButton", {423, 156, 440, 171}, 990, 3},
      {86, "CPSKickButton", {390, 156, 407, 171}, 991, 3},
      {89, "CPSKickButton", {488, 156, 505, 171}, 990, 3},
      {87, "CPSKickButton", {454, 156, 471, 171}, 991, 3},
      {77, "CParamDisplay", {692, 157, 782, 169}, 128, 0},
      {78, "CPSOnOffButton", {790, 155, 814, 171}, 998, 0},
      {79, "CSaveLoadButton", {660, 156, 677, 171}, 990, 3},
      {80, "CSaveLoadButton", {612, 156, 629, 171}, 991, 3},
      {81, "CPSKickButton", {630, 156, 658, 169}, 994, 3},
      {82, "CPSOnOffButton", {815, 155, 839, 171}, 999, 0},
  };
  for (int i = 0; i < 2; ++i) {  // built again, the same, by a second opening
    openPanel();
    // Three other views come before the panel's, so its controls start at index 3. The count is
    // asserted because the loop below indexes up to view 21.
    ASSERT_EQ(frame()->getNbViews(), 3 + 19);
    for (int k = 0; k < 19; ++k) {
      const Row& row = rows[k];
      SCOPED_TRACE(row.tag);
      auto* c = dynamic_cast<CControl*>(frame()->getView(3 + k));
      ASSERT_NE(c, nullptr);
      // The lookup by tag and the position in the frame must lead to the same object, not just to
      // two controls that look alike.
      EXPECT_EQ(c, editor->panelControl(row.tag));
      EXPECT_EQ(c->getTag(), row.tag);
      EXPECT_STREQ(c->getClassName(), row.type);
      EXPECT_EQ(c->getViewSize(), row.rect);
      ASSERT_NE(c->getBackground(), nullptr);
      EXPECT_EQ(c->getBackground()->getResourceDescription().id, row.bitmap);
      EXPECT_TRUE(c->getBackground()->isLoaded());
      // The readout, tag 77, only displays, so it reports to nobody; the other eighteen report to
      // the editor.
      const CControlListener* expected = row.tag == 77 ? nullptr : editor;
      EXPECT_EQ(c->getListener(), expected);
      // The test on frames also keeps the division below from dividing by zero. Rows with 0 are
      // skipped even if the control turns out to be a strip.
      if (auto* strip = dynamic_cast<IMultiBitmapControl*>(c); strip && row.frames) {
        EXPECT_EQ(strip->getHeightOfOneImage(),
                  static_cast<long>(c->getBackground()->getHeight()) / row.frames);
      }
      if (auto* b = dynamic_cast<CPSKickButton*>(c)) {
        // The three buttons that store defaults (84 bank, 85 preset, 81 MIDI) ignore a single
        // click. The other kick buttons, 86 to 89, must answer to one.
        EXPECT_EQ(b->isDoubleClickOnly(), row.tag == 84 || row.tag == 85 || row.tag == 81);
      }
    }
    closePanel();
    // After closing, the lookup must give null for every panel tag, so that no pointer to a
    // control of the closed window can be reached through it.
    for (long tag = 71; tag <= 89; ++tag) EXPECT_EQ(editor->panelControl(tag), nullptr);
  }
}

TEST_F(PanelTest, TextControlsShowThePanelPictureUnderThemInTheirFontsAndColours) {
  // Chosen before the window exists, so the name and the menu's current index can only be right if
  // opening reads them from the effect.
  effect->setPresetNo(9);
  openPanel();
  const CColor ink(36, 36, 32, 255);
  CTextEdit* name = editor->psName;
  EXPECT_STREQ(name->getText(), currentName().c_str());
  // The offset equals the control's own top left corner. Its background is the whole panel
  // picture, bitmap 128, and the offset selects the part lying under the control, so the field
  // blends into the panel. The menu and the readout follow the same rule; moving one of them means
  // changing both its rectangle and its offset.
  EXPECT_EQ(name->getBackOffset(), CPoint(210, 156.5));
  EXPECT_EQ(name->getFont(), kNormalFontVerySmall);
  EXPECT_EQ(name->getFontColor(), ink);
  EXPECT_EQ(name->getFrameColor(), ink);
  EXPECT_EQ(name->getBackColor(), CColor(189, 207, 218, 255));
  EXPECT_EQ(name->getHoriAlign(), kCenterText);
  EXPECT_EQ(name->getStyle(), 0);

  COptionMenu* menu = editor->psMenu;
  EXPECT_EQ(menu->getBackOffset(), CPoint(322, 157));
  EXPECT_EQ(menu->getStyle(), kPopupStyle | kCheckStyle | kNoTextStyle | kNoDrawStyle);
  EXPECT_EQ(menu->getNbItemsPerColumn(), 16);
  // Asserted rather than expected, because the loop asks for the title of each of the 61 entries.
  ASSERT_EQ(menu->getNbEntries(), 61);
  for (long k = 0; k < 61; ++k) {
    // One byte more than the record's field: a name that fills the field leaves no room there for
    // a terminating zero.
    char record[kPresetNameLen + 1];
    readPresetName(qrv::test::records(*effect)[k], record);
    EXPECT_EQ(menuTitle(k), record) << k;
  }
  EXPECT_EQ(menu->getCurrentIndex(), 9);

  CParamDisplay* readoutField = editor->psReadout;
  EXPECT_EQ(readoutField->getBackOffset(), CPoint(692, 157));
  EXPECT_EQ(readoutField->getFont(), kNormalFontVerySmall);
  EXPECT_EQ(readoutField->getFontColor(), ink);
  EXPECT_EQ(readoutField->getFrameColor(), ink);
  EXPECT_EQ(readoutField->getHoriAlign(), kCenterText);
  EXPECT_EQ(readoutField->getStyle(), 0);
}

// Both ways in which opening can fail are tried: the frame cannot be created, and there is no
// effect at all. In either case open returns false, no control exists, and close must still be
// harmless.
TEST_F(PanelTest, OpenWithoutFrameOrPresetEffectBuildsNothing) {
  editor->createFrame = false;
  EXPECT_FALSE(editor->open(nullptr));
  for (long tag = 71; tag <= 89; ++tag) EXPECT_EQ(editor->panelControl(tag), nullptr);
  editor->idle();  // nothing to do, nothing breaks
  editor->close();

  // An editor without an effect; unlike the case above, this one has nothing to read presets from.
  TestEditor bare(nullptr);
  EXPECT_FALSE(bare.open(nullptr));
  EXPECT_EQ(bare.panelControl(71), nullptr);
  bare.close();
}

TEST_F(PanelTest, PickingEntry17SelectsPreset17AndShowsItsName) {
  openPanel();
  // The values of preset 17 as stored, which the selection applies.
  qrv::test::records(*effect)[17].value[4] = 0.375f;
  // The click only opens the popup, which stays up until an entry is picked. That is why it is
  // fetched here and its absence is checked after the second click.
  click(rectOf(kTagPresetMenu));
  gui::OptionMenuPopup* popup = editor->psMenu->getPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getRows(), 16);
  // 61 entries at 16 to a column need four columns: three full ones and a last one of 13.
  EXPECT_EQ(popup->getColumns(), 4);
  // A copy of the rectangle, taken while the popup is still there to ask.
  const CRect entry = popup->entryRect(17);
  in().move(centre(entry));
  in().click(centre(entry));
  EXPECT_EQ(editor->psMenu->getPopup(), nullptr);
  EXPECT_EQ(effect->getPresetNo(), 17);
  EXPECT_EQ(editor->psMenu->getCurrentIndex(), 17);
  EXPECT_STREQ(editor->psName->getText(), currentName().c_str());
  EXPECT_FLOAT_EQ(effect->getParameter(4), 0.375f);
  // Exactly one report, from the menu. Putting the new name into the name field must not count as
  // an edit of that field, or tag 71 would appear here too.
  EXPECT_EQ(editor->changedTags, (std::vector<long>{83}));
}

TEST_F(PanelTest, RockerStepsThroughThePresetsAndSelectsTheEndsAgain) {
  struct Case {
    long start;
    bool rightHalf;
    long expected;
  };
  // The first two cases push against the ends: from 60 up stays 60, from 0 down stays 0, with no
  // wrapping round. The preset is still selected again there, which the stored value shows by
  // reaching the live parameter. The last two are plain steps from 30 to 31 and to 29.
  const Case cases[] = {{60, true, 60}, {0, false, 0}, {30, true, 31}, {30, false, 29}};
  openPanel();
  const CRect r = rectOf(kTagRocker);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // This must come before the record is changed. At the ends the start and the expected preset
    // are the same, so choosing it afterwards would already apply 0.625 and the rocker would prove
    // nothing.
    choosePreset(c.start);
    // A stored value that differs from the live one: selecting the preset applies it.
    qrv::test::records(*effect)[c.expected].value[6] = 0.625f;
    // Two pixels inside the edge of the wanted half: with the rocker spanning 342 to 372, x is 370
    // on the right and 344 on the left.
    const CPoint where(c.rightHalf ? r.right - 2 : r.left + 2, centre(r).y);
    in().move(where);
    // Press and release are sent apart because the rocker's value of 1 or -1 is read while the
    // button is held.
    in().press(where);
    EXPECT_EQ(editor->psRocker->getValue(), c.rightHalf ? 1.f : -1.f);
    in().release(where);
    EXPECT_EQ(effect->getPresetNo(), c.expected);
    EXPECT_EQ(editor->psMenu->getCurrentIndex(), c.expected);
    EXPECT_STREQ(editor->psName->getText(), currentName().c_str());
    EXPECT_FLOAT_EQ(effect->getParameter(6), 0.625f);
  }
}

TEST_F(PanelTest, TypedNameIsCutTo24BytesInTheFieldTheMenuAndTheRecord) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The first name has 30 letters and keeps 24. The last has 23 letters and a two-byte character,
  // 25 bytes in all, and keeps 23. The order matters as well: all cases rename preset 12, so
  // "Short" is written over a name that filled the field.
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWX"},
      {"Short", "Short"},
      // The 24th byte would split the two bytes of the last character: it goes whole.
      {"ABCDEFGHIJKLMNOPQRSTUVW\xc3\xa9", "ABCDEFGHIJKLMNOPQRSTUVW"},
  };
  openPanel();
  choosePreset(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    startName(c.typed);
    in().returnKey();
    EXPECT_STREQ(editor->psName->getText(), c.kept);
    EXPECT_EQ(menuTitle(12), c.kept);
    // Zero-filled, and compared over its full length. For "Short" that means 5 letters and 19
    // zeros, so letters left over from the longer name before it would be noticed.
    char expected[kPresetNameLen] = {};
    std::memcpy(expected, c.kept, std::strlen(c.kept));
    EXPECT_EQ(std::memcmp(qrv::test::records(*effect)[12].name, expected, kPresetNameLen), 0);
  }
}

// Ctrl, Alt or Super with a letter is a command, not text; Shift is text.
TEST_F(PanelTest, ChordsWithCtrlAltOrSuperTypeNothingInTheName) {
  struct Case {
    unsigned modifiers;
    const char* kept;
  };
  // Ctrl with Shift is still a command, although Shift alone types a capital. The last two rows
  // show that the key does reach the field, without which the unchanged names would prove nothing.
  const Case cases[] = {
      {gui::kModControl, "Default"}, {gui::kModAlt, "Default"},
      {gui::kModSuper, "Default"},   {gui::kModControl | gui::kModShift, "Default"},
      {gui::kModShift, "DefaultA"},  {0, "Defaulta"},
  };
  openPanel();
  choosePreset(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifiers);
    // Each case starts again from the same text, so a letter typed in one case cannot carry over
    // into the next.
    startName("Default");
    in().key(c.modifiers & gui::kModShift ? 'A' : 'a', gui::kKeyNone, c.modifiers);
    in().returnKey();
    EXPECT_STREQ(editor->psName->getText(), c.kept);
  }
}

// The name field and the preset menu change no host parameter: the host hears no edit bracket
// (its parameters 71 and 83 are controller assignments).
TEST_F(PanelTest, NameAndMenuReportWithoutEditBrackets) {
  openPanel();
  choosePreset(12);
  // Both logs are emptied after the preset is chosen, so that they hold only what the two gestures
  // below cause.
  host.clearEvents();
  editor->changedTags.clear();
  click(rectOf(kTagPresetName));
  in().type("X");
  in().returnKey();
  click(rectOf(kTagPresetMenu));
  ASSERT_NE(editor->psMenu->getPopup(), nullptr);
  const CRect entry = editor->psMenu->getPopup()->entryRect(17);
  in().move(centre(entry));
  in().click(centre(entry));
  EXPECT_EQ(effect->getPresetNo(), 17);
  // One report from each control, in the order of use: the name when Return ends the edit, then
  // the menu when an entry is picked.
  EXPECT_EQ(editor->changedTags, (std::vector<long>{71, 83}));
  // Only the brackets are ruled out; the host may receive events of other kinds.
  for (const host::HostEvent& e : host.events()) {
    EXPECT_NE(e.kind, host::HostEvent::Kind::BeginEdit) << e.index;
    EXPECT_NE(e.kind, host::HostEvent::Kind::EndEdit) << e.index;
  }
}

TEST_F(PanelTest, LearnAndForgetSwitchEachOtherOff) {
  openPanel();
  const CRect learn = rectOf(kTagLearn);
  const CRect forget = rectOf(kTagForget);
  struct Step {
    const CRect* clicked;
    bool learning;
    bool forgetting;
  };
  // The steps build on each other, so their order is part of the test. Learn comes on, forget
  // takes over, learn takes over again, and a second click on learn leaves both off; then forget
  // is switched on and off by itself. Both modes are never on together.
  const Step steps[] = {
      {&learn, true, false},  {&forget, false, true}, {&learn, true, false},
      {&learn, false, false}, {&forget, false, true}, {&forget, false, false},
  };
  for (const Step& s : steps) {
    click(*s.clicked);
    // Shown at once, before any idle.
    EXPECT_EQ(editor->psLearn->getValue(), s.learning ? 1.f : 0.f);
    EXPECT_EQ(editor->psForget->getValue(), s.forgetting ? 1.f : 0.f);
    // The effect is asked separately from the buttons, since a toggle can look right while the
    // mode behind it is not.
    EXPECT_EQ(ModeProbe::learning(*effect), s.learning);
    EXPECT_EQ(ModeProbe::forgetting(*effect), s.forgetting);
  }
}

TEST_F(PanelTest, LearnCompletedByAControllerShowsTheToggleOffAtTheNextIdle) {
  openPanel();
  click(rectOf(kTagLearn));
  // Learning takes two steps in this order: a parameter is touched, then a controller moves and is
  // assigned to it. Here parameter 5 gets controller 20, and the mode ends by itself.
  effect->setParameter(5, 0.5f);  // the parameter touched while learning
  controlChange(20, 64);
  EXPECT_EQ(effect->getMidiCC(5), 20);
  EXPECT_FALSE(ModeProbe::learning(*effect));
  // The effect has already left the mode; the button follows only at this idle.
  idle();
  EXPECT_EQ(editor->psLearn->getValue(), 0.f);

  // The assignment made above is needed here: it gives forget a controller to remove. Touching the
  // parameter is enough, and no controller message is awaited.
  click(rectOf(kTagForget));
  effect->setParameter(5, 0.25f);  // forgets the parameter's controller
  EXPECT_EQ(effect->getMidiCC(5), kNoController);
  idle();
  EXPECT_EQ(editor->psForget->getValue(), 0.f);
}

TEST_F(PanelTest, AnEndNotYetShownIsOvertakenByALaterStart) {
  openPanel();
  for (long tag : {kTagLearn, kTagForget}) {
    SCOPED_TRACE(tag);
    // Ended on another thread (nothing to show: the toggle is off), then started by a click
    // before the next idle.
    effect->endLearn();
    // Both ends are signalled in each round, so one is waiting for whichever toggle is clicked
    // next. If the idle acted on it without regard to the later click, it would show a mode as off
    // that has just been started.
    effect->endCancel();
    click(rectOf(tag));
    idle();
    EXPECT_EQ(editor->panelControl(tag)->getValue(), 1.f);
    EXPECT_EQ(ModeProbe::learning(*effect), tag == kTagLearn);
    EXPECT_EQ(ModeProbe::forgetting(*effect), tag == kTagForget);
    // A second click switches the mode off again, so the next round starts with both off.
    click(rectOf(tag));
  }
}

TEST_F(PanelTest, OpeningSwitchesLearnAndForgetOff) {
  // Started directly on the effect, before the window is opened, so no button has had a part in
  // it.
  effect->beginLearn();
  effect->beginCancel();
  openPanel();
  EXPECT_FALSE(ModeProbe::learning(*effect));
  EXPECT_FALSE(ModeProbe::forgetting(*effect));
  EXPECT_EQ(editor->psLearn->getValue(), 0.f);
  EXPECT_EQ(editor->psForget->getValue(), 0.f);
  // A learn switched on and the window closed and opened again: off again.
  click(rectOf(kTagLearn));
  closePanel();
  openPanel();
  EXPECT_FALSE(ModeProbe::learning(*effect));
  EXPECT_EQ(editor->psLearn->getValue(), 0.f);
}

TEST_F(PanelTest, ReadoutNamesTheControllerOfTheParameterUnderTheMouse) {
  // Parameter 15 is given controller 89, and parameter 3 is stripped of any it may have, so the
  // readout cases do not depend on the initial assignments.
  effect->attachMidi(15, 89);
  effect->detachMidiParam(3);
  openPanel();
  struct Case {
    const char* what;
    CPoint where;
    const char* shown;
  };
  // The readout has three kinds of answer: a controller's name, "not assigned" for a parameter
  // without one, and nothing where no assignable parameter lies under the mouse. The order makes
  // the text change between the kinds, and the last case returns to the first knob at its corner
  // instead of its centre.
  const Case cases[] = {
      {"knob of parameter 15", centre(kKnob15), "control 89"},
      {"knob without controller", centre(kKnob3), "not assigned"},
      {"rocker", centre(rectOf(kTagRocker)), ""},
      {"empty panel", {600, 100}, ""},
      {"the editor's own control", centre(kTempoStrip), ""},
      {"knob again", {kKnob15.left + 1, kKnob15.top + 1}, "control 89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in().move(c.where);
    idle();
    EXPECT_EQ(readout(), c.shown);
  }
}

TEST_F(PanelTest, ReadoutDrawsItsTextOverThePanelPicture) {
  effect->attachMidi(15, 89);
  openPanel();
  // Takes the pixels of exactly the readout's rectangle, 90 by 12, after letting a changed text
  // reach the screen.
  const auto image = [&] {
    idle();  // the readout's new value
    idle();  // drawn
    std::vector<std::uint32_t> pixels;
    for (int y = 157; y < 169; ++y)
      for (int x = 692; x < 782; ++x) pixels.push_back(frame()->platformFrame().pixel(x, y));
    return pixels;
  };
  in().move({600, 100});
  const auto empty = image();
  in().move(centre(kKnob15));
  const auto named = image();
  in().move({600, 100});
  EXPECT_NE(named, empty);
  // The picture must return exactly. If the background were not drawn again before the text,
  // traces of "control 89" would remain.
  EXPECT_EQ(image(), empty);
}

TEST_F(PanelTest, DefaultButtonsStoreOnDoubleClickAndRemoveOnCommandDoubleClick) {
  enum Gesture { single, twice, commandTwice };
  struct Case {
    long tag;
    const char* key;
    std::size_t size;
    bool storedBefore;
    Gesture gesture;
    bool storedAfter;
  };
  // A single click neither stores nor removes. Command with a double click removes the bank and
  // preset defaults, but the MIDI button has no such gesture: its last row shows that it stores as
  // without the key.
  const Case cases[] = {
      {84, "DefaultBank", 13181, false, single, false},
      {84, "DefaultBank", 13181, false, twice, true},
      {84, "DefaultBank", 13181, true, single, true},
      {84, "DefaultBank", 13181, true, commandTwice, false},
      {85, "DefaultPreset", 221, false, single, false},
      {85, "DefaultPreset", 221, false, twice, true},
      {85, "DefaultPreset", 221, true, commandTwice, false},
      {81, "DefaultMidi", 197, false, single, false},
      {81, "DefaultMidi", 197, false, twice, true},
      {81, "DefaultMidi", 197, false, commandTwice, true},
  };
  openPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.gesture));
    // The key is removed and the removal written out first, so each case starts without a stored
    // default whatever the previous one left.
    auto store = freshPreferences();
    store->remove(c.key);
    store->synchronize();
    // The earlier default is made with the button itself, and the assertion below confirms it
    // before the gesture under test.
    if (c.storedBefore) doubleClick(rectOf(c.tag));
    ASSERT_EQ(freshPreferences()->copyData(c.key).has_value(), c.storedBefore);
    switch (c.gesture) {
      case single:
        click(rectOf(c.tag));
        break;
      case twice:
        doubleClick(rectOf(c.tag));
        break;
      case commandTwice:
        doubleClick(rectOf(c.tag), kModControl);
        break;
    }
    const auto data = freshPreferences()->copyData(c.key);
    ASSERT_EQ(data.has_value(), c.storedAfter);
    if (data) {
      // The size is compared only when something is stored; after a removal there is no data to
      // measure.
      EXPECT_EQ(data->size(), c.size);
    }
  }
}

TEST_F(PanelTest, StoredDefaultBankIsWhatTheNextInstanceStartsWith) {
  openPanel();
  storePresetName(qrv::test::records(*effect)[3], "Kept In Defaults");
  doubleClick(rectOf(kTagDefaultBank));
  // These changes come after the bank was stored, so the stored bank does not have them. When the
  // next instance shows them in preset 0, they can only come from the separately stored default
  // preset.
  effect->setPresetNo(0);
  effect->setParameter(2, 0.125f);
  storePresetName(qrv::test::records(*effect)[0], "Default Preset");
  doubleClick(rectOf(kTagDefaultPreset));

  // A new instance has to take up both defaults: the bank first of all for preset 3, and the
  // default preset for preset 0, whose name would otherwise be the bank's.
  makeEffect();
  char name[kPresetNameLen + 1];
  readPresetName(qrv::test::records(*effect)[3], name);
  EXPECT_STREQ(name, "Kept In Defaults");
  EXPECT_EQ(effect->getPresetNo(), 0);
  EXPECT_EQ(currentName(), "Default Preset");
  EXPECT_FLOAT_EQ(effect->getParameter(2), 0.125f);

  // Command + double click removes the default bank: the next instance has the factory bank.
  openPanel();
  doubleClick(rectOf(kTagDefaultBank), kModControl);
  makeEffect();
  // Only preset 3 is looked at, because the default preset is still stored and was not removed
  // with the bank.
  readPresetName(qrv::test::records(*effect)[3], name);
  EXPECT_STRNE(name, "Kept In Defaults");
}

TEST_F(PanelTest, MemoriesRestoreNameAndValuesIntoTheCurrentPreset) {
  openPanel();
  choosePreset(4);
  // The value is set through the effect and the name is written into the record; storing must pick
  // up both.
  effect->setParameter(7, 0.875f);
  storePresetName(qrv::test::records(*effect)[4], "Memory A");
  click(rectOf(kTagStoreA));
  choosePreset(11);
  const std::string before = currentName();
  // Taken after preset 11 is chosen, so it is that preset's own value and not the 0.875 set in
  // preset 4.
  const float valueBefore = effect->getParameter(7);
  click(rectOf(kTagRecallB));  // nothing stored under B: nothing changes
  EXPECT_EQ(currentName(), before);
  EXPECT_FLOAT_EQ(effect->getParameter(7), valueBefore);

  // A memory is copied into the preset that is current now. Number 11 stays selected and takes the
  // name and values stored from preset 4; the recall does not lead back to 4.
  click(rectOf(kTagRecallA));
  EXPECT_EQ(effect->getPresetNo(), 11);
  EXPECT_EQ(currentName(), "Memory A");
  EXPECT_FLOAT_EQ(effect->getParameter(7), 0.875f);
  EXPECT_STREQ(editor->psName->getText(), "Memory A");
  EXPECT_EQ(menuTitle(11), "Memory A");

  // Memory A outlives the instance.
  makeEffect();
  openPanel();
  choosePreset(20);
  click(rectOf(kTagRecallA));
  EXPECT_EQ(currentName(), "Memory A");
}

TEST_F(PanelTest, HostRenameIsShownAtTheNextIdle) {
  openPanel();
  choosePreset(5);
  // An array and not a literal, because the host's call takes a pointer to writable characters.
  char name[] = "Host Name";
  effect->setProgramName(name);
  // The name must not appear yet: the host's call leaves the window alone, and the next idle
  // brings the field and the menu up to date.
  EXPECT_STRNE(editor->psName->getText(), "Host Name");
  idle();
  EXPECT_STREQ(editor->psName->getText(), "Host Name");
  EXPECT_EQ(menuTitle(5), "Host Name");

  // With the window closed nothing is touched; the next opening reads the record.
  closePanel();
  char other[] = "While Closed";
  effect->setProgramName(other);
  // An idle without a window, with a rename waiting, must not reach for the controls that are
  // gone.
  idle();
  openPanel();
  EXPECT_STREQ(editor->psName->getText(), "While Closed");
  EXPECT_EQ(menuTitle(5), "While Closed");
}

TEST_F(PanelTest, RenameNotYetShownGivesWayToALaterLoadOfThatPreset) {
  openPanel();
  choosePreset(8);
  storePresetName(qrv::test::records(*effect)[8], "Stored In A");
  click(rectOf(kTagStoreA));
  char stale[] = "Stale";
  // No idle may run between this rename and the recall, because the test needs the rename still
  // waiting when the preset is overwritten. Were it shown afterwards, the field and menu would
  // read "Stale" while the record holds "Stored In A".
  effect->setProgramName(stale);
  click(rectOf(kTagRecallA));
  idle();
  EXPECT_STREQ(editor->psName->getText(), "Stored In A");
  EXPECT_EQ(menuTitle(8), "Stored In A");
}

TEST_F(PanelTest, NameOfMacRomanBytesIsShownAsTextAndTheWholePanelStillDraws) {
  // Draws the panel with the given name in preset 0 and returns the pixels, the field's text and
  // the menu title. It closes the window again, so each call builds the panel afresh around the
  // name.
  const auto panelImage = [&](const char* name) {
    storePresetName(qrv::test::records(*effect)[0], name);
    effect->setPresetNo(0);
    openPanel();
    // The whole frame is marked for drawing, so the idle below paints every control and not just
    // those that changed.
    frame()->invalid();
    idle();
    // The strip starts at x 340, past the menu that ends at 335, so the differing names themselves
    // do not enter the comparison.
    std::vector<std::uint32_t> pixels;
    for (int y = 150; y < 171; ++y)
      for (int x = 340; x < 875; ++x) pixels.push_back(frame()->platformFrame().pixel(x, y));
    const std::string shown = editor->psName->getText();
    const std::string title = menuTitle(0);
    closePanel();
    return std::make_tuple(pixels, shown, title);
  };
  const auto [plain, plainShown, plainTitle] = panelImage("Cafe");
  // Byte 8e is an accented e in Mac Roman, and the bytes c3 a9 are the same letter in UTF-8. Taken
  // as UTF-8, a lone 8e would be invalid.
  const auto [roman, romanShown, romanTitle] = panelImage("Caf\x8e");
  EXPECT_EQ(plainShown, "Cafe");
  EXPECT_EQ(romanShown, "Caf\xc3\xa9");
  EXPECT_EQ(romanTitle, "Caf\xc3\xa9");
  // Everything right of the name field is drawn as with a plain name.
  EXPECT_EQ(roman, plain);
  // The record keeps its bytes.
  EXPECT_EQ(std::memcmp(qrv::test::records(*effect)[0].name, "Caf\x8e", 5), 0);
}

TEST(ControllerNames, EveryEntryFollowsTheControllerNameTable) {
  // The entries that read "control" and their own number.
  const auto numbered = [](int c) {
    return c == 3 || c == 9 || (c >= 12 && c <= 15) || (c >= 20 && c <= 31) || c == 35 || c == 41 ||
           (c >= 44 && c <= 63) || (c >= 75 && c <= 79) || (c >= 85 && c <= 90) ||
           (c >= 102 && c <= 119);
  };
  // Samples checked word for word. Entries 128 and 129 lie beyond the controllers 0 to 127: one
  // for no controller, one for no text at all.
  const std::pair<int, const char*> named[] = {
      {0, "bank sel MSB"},
      {1, "modulation"},
      {7, "main volume"},
      {16, "gen purp 1"},
      {19, "gen purp 4"},
      {33, "modul. LSB"},
      {43, "express. LSB"},
      {64, "sustain"},
      {65, "porta on/off"},
      {80, "gen purp 5"},
      {83, "gen purp 8"},
      {84, "porta ctrl"},
      {91, "ext FX"},
      {99, "NRPN MSB"},
      {101, "RPN MSB"},
      {120, "all snd off"},
      {127, "poly mode on"},
      {128, "not assigned"},
      {129, ""},
  };
  char text[CParamDisplay::kTextSize];
  for (int c = 0; c < 130; ++c) {
    // The index goes out as a fraction and has to come back as the same index for all 130 entries;
    // a rounding slip would show the neighbour's name.
    convertCC(long2float(c, 130), text);
    EXPECT_STREQ(text, ccnames[c]);
    // Several entries, such as "poly mode on", use all 12 characters, so a longer name breaks this
    // limit.
    EXPECT_LE(std::strlen(text), 12u) << c;
    const std::string own = "control " + std::to_string(c);
    // Checked in both directions: 89 must read "control 89", and an entry with a name of its own,
    // such as 7, must not read "control 7".
    EXPECT_EQ(own == text, numbered(c)) << c;
  }
  for (const auto& [c, name] : named) EXPECT_STREQ(ccnames[c], name) << c;
  // Values outside 0..1 never index outside ccnames.
  convertCC(-3.f, text);
  EXPECT_STREQ(text, "bank sel MSB");
  // Too large a value ends at the last entry, 129, which is empty; a negative one ends at entry 0.
  convertCC(7.f, text);
  EXPECT_STREQ(text, "");
  // Not a number compares false with everything, so an ordinary range check can let it through. It
  // has to end at entry 0.
  convertCC(std::nanf(""), text);
  EXPECT_STREQ(text, "bank sel MSB");
}

}  // namespace
}  // namespace qrv::test

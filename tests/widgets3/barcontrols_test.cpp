// The 32-bit preset bar's controls on the polling model.
#include "editor/gen3/barcontrols.h"

#include "tests/gui3/support.h"

namespace qrv::gui::test3 {
namespace {

// Logs every call by name into the fixture's log, which also receives the host's begin and end
// entries, so one comparison checks the order of all of them.
struct BarListener : CPresetSystemListener {
  explicit BarListener(Log& log) : log(log) {}
  void valueChanged(CDrawContext* /*context*/, CControl* c) override {
    log.push_back(changed(c->getTag(), c->getValue()));
  }
  void loadBank(void* /*w*/) override { log.push_back("loadBank"); }
  void saveBank(void* /*w*/) override { log.push_back("saveBank"); }
  void defaultBank(void* /*w*/) override { log.push_back("defaultBank"); }
  void loadPreset(void* /*w*/) override { log.push_back("loadPreset"); }
  void savePreset(void* /*w*/) override { log.push_back("savePreset"); }
  void loadMidi(void* /*w*/) override { log.push_back("loadMidi"); }
  void saveMidi(void* /*w*/) override { log.push_back("saveMidi"); }
  void resetDefaultBank() override { log.push_back("resetDefaultBank"); }
  Log& log;
};

class Bar : public Gen3Test {
 protected:
  BarListener bar{log};
  CPoint origin;
};

TEST_F(Bar, KickButtonReportsAtThePressAndWaitsForTheRelease) {
  auto* kick = add(new CPSKickButton(CRect(0, 0, 25, 14), &bar, 81, 14, nullptr, origin));
  // The polls are scripted before the press because the button consumes them while it handles the
  // press.
  polls->step(CPoint(5, 5));
  polls->release(CPoint(5, 5));
  press(CPoint(5, 5));
  EXPECT_EQ(log, (Log{"host begin 81", changed(81, 0.67f), "host end 81"}));
  EXPECT_EQ(kick->getValue(), 0.f);
  // Nothing left in the script shows that the press consumed both the step and the release.
  EXPECT_EQ(frame->platformFrame().scheduledEvents(), 0u);
  log.clear();
  polls->step(CPoint(5, 5), kMouseLeft, kModShift);
  press(CPoint(5, 5), kMouseLeft, kModShift);  // not the left button alone: no wait
  // The one scripted step is still queued, so the button returned without polling.
  EXPECT_EQ(frame->platformFrame().scheduledEvents(), 1u);
}

struct TypeCase {
  long type;
  unsigned modifiers;
  const char* call;
};

TEST_F(Bar, TypedButtonsCallTheirOperation) {
  // Type 6 appears three times: Control alone turns it into resetDefaultBank, while Control with
  // Shift gives defaultBank, as no modifier does.
  const TypeCase cases[] = {
      {0, 0, "loadBank"},
      {1, 0, "saveBank"},
      {2, 0, "loadPreset"},
      {3, 0, "savePreset"},
      {4, 0, "loadMidi"},
      {5, 0, "saveMidi"},
      {6, 0, "defaultBank"},
      {6, kModControl, "resetDefaultBank"},
      {6, kModControl | kModShift, "defaultBank"},
  };
  long tag = 73;
  for (const TypeCase& c : cases) {
    // Earlier buttons stay in the frame, so each case gets its own place, 25 wide at a spacing of
    // 30: tag 73 covers 0 to 25, tag 74 covers 30 to 55.
    const CRect r(static_cast<CCoord>(30 * (tag - 73)), 0,
                  static_cast<CCoord>(30 * (tag - 73) + 25), 14);
    auto* button = add(new CSaveLoadButton(r, &bar, tag, 14, nullptr, origin, c.type));
    log.clear();
    polls->release(r.getCenter());
    press(r.getCenter(), kMouseLeft, c.modifiers);
    EXPECT_EQ(log,
              (Log{"host begin " + std::to_string(tag), c.call, "host end " + std::to_string(tag)}))
        << c.type;
    EXPECT_EQ(button->getValue(), 0.f);
    ++tag;
  }
}

TEST_F(Bar, AControlClickReachesNoBarControl) {
  add(new CSaveLoadButton(CRect(0, 0, 25, 14), &bar, 73, 14, nullptr, origin, 0));
  add(new CPSOnOffButton(CRect(30, 0, 44, 14), &bar, 78, nullptr));
  polls->release(CPoint(5, 5));
  press(CPoint(5, 5), kMouseLeft, kModSuper);
  press(CPoint(35, 5), kMouseLeft, kModSuper);
  // An empty log rules out host brackets as well as reports and operations, for both controls.
  EXPECT_TRUE(log.empty());
}

TEST_F(Bar, ToggleSwitchesOnFromOffOrHoverAndOffFromOn) {
  auto* toggle = add(new CPSOnOffButton(CRect(0, 0, 14, 14), &bar, 78, nullptr));
  // Each pair is the value before and after a click. The hover value 0.34 goes to 2/3 just as 0
  // does, so hovering does not count as being on.
  const float cases[][2] = {{0.f, 2.f / 3}, {0.34f, 2.f / 3}, {2.f / 3, 0.f}};
  for (const auto& c : cases) {
    toggle->setValue(c[0]);
    input->click(CPoint(5, 5));
    EXPECT_FLOAT_EQ(toggle->getValue(), c[1]) << c[0];
  }
}

TEST_F(Bar, RockerCountsLeftPlusHalfAsLeftAndKeepsThePressValueOutside) {
  // The bar's rocker: (255, 158, 279, 169), half 12.
  auto* rocker = add(
      new CPSRockerSwitch(CRect(255, 158, 279, 169), &bar, 72, 11, nullptr, origin, kHorizontal));
  rocker->setValue(-0.5f);  // hovering on the left
  idle();
  // The left edge plus half is 255 + 12 = 267, which still counts as left; 268 is the first pixel
  // on the right.
  polls->step(CPoint(267, 160));
  polls->step(CPoint(268, 160));
  polls->step(CPoint(300, 160));
  polls->step(CPoint(300, 160));
  polls->release(CPoint(300, 160));
  press(CPoint(267, 160));
  // Only changes are reported: -1 at the press, nothing for the repeated 267, 1 at 268, then a
  // single -0.5 for the two polls at 300.
  EXPECT_EQ(log, (Log{"host begin 72", changed(72, -1), changed(72, 1), changed(72, -0.5f),
                      "host end 72"}));
  EXPECT_EQ(rocker->getValue(), 0.f);  // released outside: 0, unreported
}

}  // namespace
}  // namespace qrv::gui::test3

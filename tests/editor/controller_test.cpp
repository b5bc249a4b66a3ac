// The panel controller alone, over recording ports and an effect without an editor: what each
// routing style sends, and that the mirror and the readout reach the controls through the
// control port only.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/panel/panelcontroller.h"
#include "effect/qrv.h"
#include "host/testhost.h"
#include "tests/common/temphome.h"

namespace qrv::panel::test {
namespace {

using namespace qrv::editor;
using Log = std::vector<std::string>;

std::string entry(const char* what, int index, float v) {
  return std::string(what) + " " + std::to_string(index) + " " + std::to_string(v);
}

struct RecordingControls final : ControlPort {
  bool exists(long tag) const override { return open && tag >= 0 && tag < kNumEditorTags; }
  float value(long tag) const override {
    const auto it = values.find(tag);
    return it == values.end() ? 0.f : it->second;
  }
  void set(long tag, float v) override {
    if (exists(tag)) values[tag] = v;
  }
  void dirty(long tag) override { dirtied.push_back(tag); }
  bool pointer(double& x, double& y) const override {
    x = px;
    y = py;
    return true;
  }
  long controlAt(double, double) const override { return under; }

  bool open = true;
  std::map<long, float> values;
  std::vector<long> dirtied;
  double px = 5000, py = 5000;
  long under = -1;
};

// Applies every edit to the effect, as the editors' ports do, and logs it.
struct RecordingEdits final : EditPort {
  explicit RecordingEdits(QRV& e) : effect(e) {}
  void automate(int index, float v) override {
    log.push_back(entry("automate", index, v));
    effect.setParameter(index, v);
  }
  void beginEdit(int index) override { log.push_back(entry("begin", index, 0)); }
  void endEdit(int index) override { log.push_back(entry("end", index, 0)); }
  void capture(int index, float v) override {
    log.push_back(entry("capture", index, v));
    effect.setParameter(index, v);
  }
  QRV& effect;
  Log log;
};

class Controller : public ::testing::Test {
 protected:
  void make(RoutingStyle style) {
    edits = std::make_unique<RecordingEdits>(*effect);
    panel = std::make_unique<PanelController>(*effect, controls, *edits, style);
    panel->opened();
    edits->log.clear();
  }
  void SetUp() override {
    effect = host::createAttached<QRV>(host);
    effect->setSampleRate(44100.f);
    effect->resume();
  }
  void TearDown() override {
    panel.reset();
    host.detach(effect->getAeffect());
  }

  qrv::test::TempHome home;
  host::TestHost host;
  std::unique_ptr<QRV> effect;
  RecordingControls controls;
  std::unique_ptr<RecordingEdits> edits;
  std::unique_ptr<PanelController> panel;
};

TEST_F(Controller, LinkedPartnerIsBracketedOrCapturedByStyle) {
  struct Case {
    const char* what;
    bool capture;
    Log expected;
  };
  const Case cases[] = {
      {"bracketed",
       false,
       {entry("automate", kDlyLFb, 0.4f), entry("begin", kDlyRFb, 0),
        entry("automate", kDlyRFb, 0.4f), entry("end", kDlyRFb, 0)}},
      {"captured", true, {entry("automate", kDlyLFb, 0.4f), entry("capture", kDlyRFb, 0.4f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoutingStyle style;
    style.captureOwnEdits = c.capture;
    make(style);
    panel->valueChanged(kTagLink, 1.f);
    ASSERT_TRUE(panel->linked());
    edits->log.clear();
    panel->valueChanged(kDlyLFb, 0.4f);
    EXPECT_EQ(edits->log, c.expected);
  }
}

TEST_F(Controller, TheOlderToolkitsButtonAndStepperValues) {
  struct Case {
    const char* what;
    RoutingStyle style;
    float link;         // value the link button reports
    bool linked;        // what it gives
    float stepper;      // value stepper 62 reports
    bool steps;         // whether it steps
    bool marksStepper;  // whether the stepper is marked for redraw
  };
  RoutingStyle older;
  older.linkOnAnyNonZero = true;
  older.stepOnlyWhenPressed = true;
  older.markReportingControl = true;
  const Case cases[] = {
      {"4.0 generation", {}, 0.25f, false, 0.f, true, false},
      {"3.x generation", older, 0.25f, true, 0.f, false, false},
      {"3.x generation, pressed", older, 0.5f, true, 1.f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.style);
    controls.dirtied.clear();
    panel->valueChanged(kTagLink, c.link);
    EXPECT_EQ(panel->linked(), c.linked);
    edits->log.clear();
    panel->valueChanged(kTagStepDlyLNum, c.stepper, 1.f);
    EXPECT_EQ(!edits->log.empty(), c.steps);
    EXPECT_EQ(std::count(controls.dirtied.begin(), controls.dirtied.end(), kTagStepDlyLNum) > 0,
              c.marksStepper);
  }
}

TEST_F(Controller, MirrorAndReadoutReachTheControlsOnlyThroughThePort) {
  make({});
  controls.values.clear();
  panel->setParameter(kDlyLTime, 0.25f);
  panel->setParameter(kMainBypass, 1.f);
  panel->setParameter(kDlyLNum, 0.5f);
  EXPECT_TRUE(controls.values.empty());  // nothing before the user-interface thread applies
  panel->applyPending();
  EXPECT_FLOAT_EQ(controls.values[kDlyLTime], 0.5f);
  EXPECT_EQ(controls.values[kMainBypass], 1.f);
  EXPECT_EQ(controls.values[kTagBypassLamp], 0.f);
  EXPECT_EQ(controls.values.count(kDlyLNum), 0u);

  // The pointer over the cutoff knob: the readout shows its 16 kHz as 16.00.
  effect->setParameter(kFltCutoff, 1.f);
  controls.under = kFltCutoff;
  controls.px = controls.py = 10;
  panel->idle(1000);
  EXPECT_FLOAT_EQ(controls.values[kTagLcdLead], 2.f / 12.f);    // 1
  EXPECT_FLOAT_EQ(controls.values[kTagLcdDigit1], 7.f / 10.f);  // 6
  EXPECT_FLOAT_EQ(controls.values[kTagLcdPoint2], 1.f);

  // Closed: the same calls change nothing.
  controls.values.clear();
  controls.open = false;
  panel->setParameter(kDlyLTime, 0.5f);
  panel->applyPending();
  panel->idle(2000);
  EXPECT_TRUE(controls.values.empty());
}

// The 4.0-generation editor takes the link state from the effect at each opening; the 3.x one
// keeps what the link button and the loads left.
TEST_F(Controller, OpeningRelinksOnlyWhenTheStyleSaysSo) {
  for (bool relink : {true, false}) {
    SCOPED_TRACE(relink);
    RoutingStyle style;
    style.relinkOnOpen = relink;
    make(style);
    panel->unLink();
    const bool agree = effect->isLinked();
    EXPECT_EQ(panel->opened(), relink && agree);
    panel->doLink();
    effect->setParameter(kDlyLFb, 0.2f);
    effect->setParameter(kDlyRFb, 0.9f);
    EXPECT_EQ(panel->opened(), !relink);
  }
}

}  // namespace
}  // namespace qrv::panel::test

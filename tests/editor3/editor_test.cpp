// The 32-bit editor: the panel opens offscreen, routes knob drags with the link button through
// the capture form, keeps the link across openings until a preset changes, steps once per
// entry, rests the idle while the about view is up, and opens and closes many times.
#include "editor/gen3/editor.h"

#include <gtest/gtest.h>

#include "editor/gen3/knobs.h"
#include "effect/params.h"
#include "effect/qrv.h"
#include "host/testhost.h"
#include "platform/gui/scriptedinput.h"
#include "tests/common/temphome.h"

namespace qrv::editor::test3 {
namespace {

using qrv::host::HostEvent;
using qrv::host::TestHost;

// Each test gets its own host, effect and open editor. The frame, input and polls members belong
// to one opening of the panel and are replaced by open(), while the host and effect last for the
// whole test.
class Editor32 : public ::testing::Test {
 protected:
  void SetUp() override {
    host.setNoTimeInfo();
    effect = qrv::host::createAttached<QRV>(host);
    editor = dynamic_cast<Editor*>(effect->getEditor());
    ASSERT_NE(editor, nullptr);
    open();
  }
  void TearDown() override {
    editor->close();
    host.detach(effect->getAeffect());
  }
  // A null parent opens the panel without a host window. The scripts are bound to this opening's
  // platform frame, so they are rebuilt every time. One idle runs before the event list is
  // emptied, so a test sees only the events it causes itself.
  void open() {
    ASSERT_TRUE(editor->open(nullptr));
    frame = editor->getFrame();
    input = std::make_unique<gui::ScriptedInput>(frame->platformFrame());
    polls = std::make_unique<gui::PollScript>(frame->platformFrame());
    editor->idle();
    host.clearEvents();
  }
  void reopen() {
    editor->close();
    open();
  }
  CPoint centre(long tag) { return editor->control(tag)->getViewSize().getCenter(); }
  // The release is queued before the press because the press runs the control's tracking loop,
  // which takes the pointer from the poll script and needs to find the release there. The idle
  // afterwards lets the editor act on the click.
  void click(long tag) {
    const CPoint at = centre(tag);
    polls->release(at);
    input->press(at);
    editor->idle();
  }
  std::vector<HostEvent> eventsOf(VstInt32 index) {
    std::vector<HostEvent> out;
    for (const HostEvent& e : host.events())
      if (e.index == index && e.kind != HostEvent::Kind::UpdateDisplay) out.push_back(e);
    return out;
  }

  // Members are destroyed from the bottom up: the scripts first, then the effect, then the host it
  // was attached to, and the temporary home last.
  qrv::test::TempHome home{"qrv-editor32"};
  TestHost host;
  std::unique_ptr<QRV> effect;
  Editor* editor = nullptr;
  CFrame* frame = nullptr;
  std::unique_ptr<gui::ScriptedInput> input;
  std::unique_ptr<gui::PollScript> polls;
};

TEST_F(Editor32, OpensTheWholePanelWithTheBar) {
  EXPECT_EQ(frame->getNbViews(), 64 + 14);
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 875, 171));
  for (long tag : {0L, 3L, 41L, long{kTagLink}, long{kTagStepDlyLDen}, long{kTagAbout}})
    EXPECT_NE(editor->control(tag), nullptr) << tag;
  EXPECT_NE(dynamic_cast<CAnimKnob2*>(editor->control(kDlyLFb)), nullptr);
  EXPECT_NE(dynamic_cast<CInvisableKnob*>(editor->control(kDlyLTime)), nullptr);
}

TEST_F(Editor32, WithTheLinkOnAKnobDragMovesThePartnerThroughTheCapture) {
  click(kTagLink);
  ASSERT_TRUE(editor->linkedState());
  host.clearEvents();
  const CPoint at = centre(kDlyLFb);
  // One pixel up raises the feedback from 0 to 0.001, as checked below. Releasing at the same
  // point keeps the drag to a single change.
  polls->step(at + CPoint(0, -1));
  polls->release(at + CPoint(0, -1));
  input->press(at);
  // Per report of the knob: begin edit (43), automate with what the effect held (0), automate
  // with the value (0), end edit (44), for the partner.
  const std::vector<HostEvent> partner = eventsOf(kDlyRFb);
  ASSERT_EQ(partner.size(), 8u);  // the press report and the one change
  for (std::size_t i = 0; i < partner.size(); i += 4) {
    EXPECT_EQ(partner[i].kind, HostEvent::Kind::BeginEdit);
    EXPECT_EQ(partner[i + 1].kind, HostEvent::Kind::Automate);
    EXPECT_EQ(partner[i + 2].kind, HostEvent::Kind::Automate);
    EXPECT_EQ(partner[i + 3].kind, HostEvent::Kind::EndEdit);
  }
  // Index 6 is the third event of the second group (4 + 2), the automate that carries the value
  // after the move.
  EXPECT_FLOAT_EQ(partner[6].opt, effect->getParameter(kDlyLFb));
  EXPECT_FLOAT_EQ(partner[6].opt, 0.001f);
  const std::vector<HostEvent> own = eventsOf(kDlyLFb);
  EXPECT_EQ(own.front().kind, HostEvent::Kind::BeginEdit);
  EXPECT_EQ(own.back().kind, HostEvent::Kind::EndEdit);
}

TEST_F(Editor32, TheLinkStaysAcrossOpeningsAndGoesWithAPresetChange) {
  click(kTagLink);
  ASSERT_TRUE(editor->linkedState());
  reopen();
  EXPECT_TRUE(editor->linkedState());
  EXPECT_EQ(editor->control(kTagLink)->getValue(), 1.f);
  effect->setPresetNo(2);
  editor->idle();
  EXPECT_FALSE(editor->linkedState());
  EXPECT_EQ(editor->control(kTagLink)->getValue(), 0.f);
}

TEST_F(Editor32, StepperStepsOncePerEntryWhileHeld) {
  const CPoint at = centre(kTagStepDlyLDen);
  // The pointer goes 100 pixels away and comes back before the release. The press counts as the
  // first entry and the return as the second, hence the two steps expected below.
  polls->step(at + CPoint(100, 0));
  polls->step(at);
  polls->release(at);
  input->press(at);
  int steps = 0;
  // Edits under the stepper's own tag are skipped, which leaves those of the parameters it moves.
  for (const HostEvent& e : host.events())
    if (e.kind == HostEvent::Kind::BeginEdit && e.index != kTagStepDlyLDen) ++steps;
  EXPECT_EQ(steps, 2);
}

TEST_F(Editor32, TheReadoutFollowsTheDraggedKnobAndRestsWhileTheAboutViewIsUp) {
  const CPoint at = centre(kMainIn);
  long seen = -2;
  polls->step(at + CPoint(0, -3));
  polls->release(at + CPoint(0, -3));
  input->press(at);
  seen = editor->editGet();
  EXPECT_EQ(seen, -1);  // over after the release
  click(kTagAbout);
  ASSERT_NE(frame->getModalView(), nullptr);
  host.clearEvents();
  editor->idle();
  EXPECT_TRUE(host.events().empty());
  input->click(CPoint(10, 10));  // on the about view: closes it
  EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(Editor32, WhileTheAboutViewIsUpTheMirrorWaitsAndAfterwardsItFollows) {
  click(kTagAbout);
  ASSERT_NE(frame->getModalView(), nullptr);
  effect->setParameterAutomated(kMainMix, 0.9f);  // from the host
  editor->idle();
  EXPECT_NE(editor->control(kMainMix)->getValue(), 0.9f);
  input->click(CPoint(10, 10));
  editor->idle();
  EXPECT_FLOAT_EQ(editor->control(kMainMix)->getValue(), 0.9f);
}

TEST_F(Editor32, AHundredOpeningsAndClosings) {
  for (int i = 0; i < 100; ++i) {
    // SetUp has already opened the panel, so each turn starts with a close, and the last opening
    // is left for TearDown. The loop bypasses open(), so the frame is fetched from the editor
    // afterwards instead of from the member, which was set at the first opening.
    editor->close();
    ASSERT_TRUE(editor->open(nullptr));
    editor->idle();
  }
  EXPECT_EQ(editor->getFrame()->getNbViews(), 78);
}

}  // namespace
}  // namespace qrv::editor::test3

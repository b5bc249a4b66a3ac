/*
 * Checks a frame that has one slot for a modal view. With the slot empty, events reach the
 * children as usual; with a view in it, mouse and wheel events go to that view, it is drawn over
 * the children, and each idle call repaints the whole panel. Probe stands in the slot and writes
 * what it receives to probeLog, while the controls below report to the fixture's log, so the two
 * logs show who got an event. The frame does not own the modal view, so closeModal has to run
 * before the probe is gone.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/widgets/cinvisibleslider.h"
#include "editor/widgets/qrvkickbutton.h"
#include "editor/widgets/qrvonoffbutton.h"
#include "editor/widgets/qrvswitch.h"
#include "editor/widgets/qrvswitchvert.h"
#include "tests/widgets/support.h"

namespace qrv::widgets::test {
namespace {

// Coordinates are cut to whole pixels, so {830, 55} is logged as "down 830,55".
std::string at(const char* what, const CPoint& p) {
  return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y));
}

// A view for the frame's own modal slot: logs what reaches it, answers as told, and fills its
// rectangle with one strip colour.
class Probe : public CView {
 public:
  Probe(const CRect& size, Log& log) : CView(size), log(log) {}
  // The position is logged as it arrives, which lets the tests see that the frame hands on its own
  // coordinates unshifted.
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override {
    log.push_back(at("down", where));
    return answer;
  }
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override {
    log.push_back(at("up", where));
    return answer;
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override {
    log.push_back(at("moved", where));
    return answer;
  }
  using CView::onWheel;
  bool onWheel(const CPoint& where, const CMouseWheelAxis&, const float& distance,
               const CButtonState&) override {
    log.push_back(at("wheel", where) + " " + std::to_string(static_cast<int>(distance)));
    return wheelAnswer;
  }
  // The entry is made before the base class draws, so its place in the log gives the drawing order
  // relative to the children.
  void drawRect(CDrawContext* context, const CRect& updateRect) override {
    log.push_back("probe drawn");
    CView::drawRect(context, updateRect);
  }
  void draw(CDrawContext* context) override {
    context->setFillColor(gui::test::stripColor(7));
    context->drawRect(size, kDrawFilled);
  }

  // This is a reference, so the log has to outlive the probe.
  Log& log;
  CMouseEventResult answer = kMouseEventHandled;
  bool wheelAnswer = true;
};

// A child that logs its drawing.
class DrawnChild : public CView {
 public:
  DrawnChild(const CRect& size, Log& log) : CView(size), log(log) {}
  void draw(CDrawContext* context) override {
    log.push_back("child drawn");
    context->setFillColor(gui::test::stripColor(3));
    context->drawRect(size, kDrawFilled);
    // This draw does not call the base class, so it has to clear the dirty flag itself, or the
    // view would still count as needing a redraw.
    setDirty(false);
  }
  Log& log;
};

// The fixture places two controls with known values, a button at 0 and a slider at 0.2, so that an
// event leaking past the modal view changes a value that can be checked.
class Frame : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    button = add(new QRVOnOffButton(CRect(814, 44, 856, 66), &listener, 41, nullptr));
    slider = add(new CInvisibleSlider(CRect(113, 48, 124, 70), &listener, 35));
    slider->setValue(0.2f);
    // Draws the new controls and drops the record of it, so painted() starts out empty in the
    // tests.
    settle();
  }
  void TearDown() override {
    // The probe is a member of the fixture and not a child of the frame, so the slot is emptied
    // before the base class closes the frame.
    frame->closeModal();
    PanelTest::TearDown();
  }
  // Taking the areas also clears them, so two calls in a row report separate periods.
  std::vector<CRect> painted() { return frame->platformFrame().takePaintedAreas(); }

  QRVOnOffButton* button = nullptr;
  CInvisibleSlider* slider = nullptr;
  Log probeLog;
  // Declared after probeLog because its constructor binds a reference to that log.
  Probe probe{CRect(10, 10, 60, 40), probeLog};
};

// The click moves the button from 0 to 0.75, and one wheel unit adds 0.005 to the slider's 0.2.
TEST_F(Frame, WithTheSlotEmptyItBehavesAsTheToolkitFrame) {
  EXPECT_EQ(frame->getModal(), nullptr);
  input->click({830, 55});
  input->wheel({118, 60}, 1);
  EXPECT_EQ(button->getValue(), 0.75f);
  EXPECT_NEAR(slider->getValue(), 0.205f, 1e-6);
  // Nothing dirty: an idle call draws nothing.
  settle();
  idle();
  EXPECT_TRUE(painted().empty());
}

TEST_F(Frame, MovesOutsideADragAreHovers) {
  auto* kick =
      add(new QRVKickButton(CRect(91, 50, 113, 70), &listener, 62, 20, strip(1168, 22, 20, 2)));
  auto* range = add(new QRVSwitch(CRect(122, 25, 149, 38), &listener, 30, 3, 13, 3, nullptr));
  auto* wave = add(new QRVSwitchVert(CRect(370, 81, 390, 137), &listener, 9, 5, 56, 5, nullptr));
  settle();
  // Pressed on the bare panel, the held mouse passes over the controls.
  input->press({450, 160});
  // The points lie on the stepper, the range switch's last band and the wave switch's last band.
  // If a move were taken as a drag, the switches would go to 1 and 0.8.
  for (const CPoint p : {CPoint(100, 60), CPoint(145, 30), CPoint(380, 130)}) {
    input->move(p);
    idle();
  }
  EXPECT_EQ(imageAt(95, 55), 0);  // the stepper is not shown pressed
  input->release({380, 130});
  // A one-click press, then a wobble over the same control.
  input->press({380, 111});
  input->move({380, 130});
  input->release({380, 130});
  EXPECT_EQ(kick->getValue(), 0.f);
  EXPECT_EQ(range->getValue(), 0.f);
  EXPECT_FLOAT_EQ(wave->getValue(), 0.4f);
  EXPECT_EQ(log, bracket(9, {changed(9, 0.4f)}));
}

TEST_F(Frame, TheModalViewTakesEveryEventWhereverItFalls) {
  frame->makeModal(&probe);
  EXPECT_EQ(frame->getModal(), &probe);
  input->press({830, 55});  // on the button, outside the probe
  input->move({118, 60});
  input->release({20, 20});    // inside the probe
  input->wheel({118, 60}, 2);  // over the strip
  EXPECT_EQ(probeLog, (Log{"down 830,55", "moved 118,60", "up 20,20", "wheel 118,60 2"}));
  EXPECT_EQ(button->getValue(), 0.f);
  EXPECT_EQ(slider->getValue(), 0.2f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Frame, ItsAnswersAreTheModalViewsAnswers) {
  frame->makeModal(&probe);
  for (CMouseEventResult r : {kMouseEventHandled, kMouseEventNotHandled,
                              kMouseDownEventHandledButDontNeedMovedOrUpEvents}) {
    probe.answer = r;
    CPoint p(830, 55);
    // The frame is called directly here because the answer itself is under test.
    EXPECT_EQ(frame->onMouseDown(p, kLButton), r);
    EXPECT_EQ(frame->onMouseMoved(p, kLButton), r);
    EXPECT_EQ(frame->onMouseUp(p, kLButton), r);
  }
  for (bool w : {true, false}) {
    probe.wheelAnswer = w;
    // The point lies over the slider, which must keep 0.2 even when the modal view answers false:
    // a refused wheel event is not passed on to the children.
    EXPECT_EQ(frame->onWheel(CPoint(118, 60), kMouseWheelAxisY, 1.f, 0), w);
  }
  EXPECT_EQ(slider->getValue(), 0.2f);
}

TEST_F(Frame, ModalViewIsDrawnOverTheChildrenWhereItMeetsTheUpdate) {
  // The child spans 40 to 100 by 20 to 60 and the probe 10 to 60 by 10 to 40, so they share 40 to
  // 60 by 20 to 40.
  auto* child = add(new DrawnChild(CRect(40, 20, 100, 60), probeLog));
  settle();
  frame->makeModal(&probe);
  idle();
  EXPECT_EQ(imageAt(50, 30), 7);  // where both lie: the modal view
  EXPECT_EQ(imageAt(80, 50), 3);  // the child alone
  EXPECT_EQ(imageAt(20, 20), 7);
  (void)child;

  struct Case {
    CRect update;
    Log drawn;
  };
  const Case cases[] = {
      {CRect(0, 0, 875, 171), {"child drawn", "probe drawn"}},
      {CRect(55, 35, 90, 50), {"child drawn", "probe drawn"}},
      {CRect(60, 40, 70, 45), {"child drawn", "probe drawn"}},  // touches the corner only
      {CRect(70, 45, 90, 55), {"child drawn"}},
      {CRect(200, 100, 300, 150), {}},
      {CRect(20, 20, 20, 30), {}},  // no width: nothing at all
      {CRect(20, 20, 30, 20), {}},  // no height
  };
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 875, 171);
  for (const Case& c : cases) {
    CDrawContext context(s);
    context.setClipRect(CRect(0, 0, 875, 171));
    probeLog.clear();
    // Drawing is called directly with a chosen update rectangle, so the outcome depends on the
    // rectangle and not on what happens to be dirty.
    frame->drawRect(&context, c.update);
    EXPECT_EQ(probeLog, c.drawn) << c.update.left << "," << c.update.top;
    CRect clip;
    EXPECT_EQ(context.getClipRect(clip), CRect(0, 0, 875, 171)) << "clip restored";
    // The context lives on the stack, so a reference kept beyond the call would dangle.
    EXPECT_EQ(context.getNbReference(), 1);
  }
  cairo_surface_destroy(s);
}

TEST_F(Frame, EveryIdleRedrawsTheWholeFrameWhileAViewIsModal) {
  frame->makeModal(&probe);
  // Set alone, the view redraws nothing yet.
  EXPECT_FALSE(frame->platformFrame().hasInvalidAreas());
  for (int i = 0; i < 3; ++i) {
    idle();
    // painted() empties the record, so each pass proves a full repaint of its own.
    EXPECT_EQ(painted(), (std::vector<CRect>{kPanel})) << i;
  }
}

TEST_F(Frame, CloseModalRedrawsOnceAndGivesTheEventsBack) {
  frame->makeModal(&probe);
  settle();
  probeLog.clear();
  frame->closeModal();
  EXPECT_EQ(frame->getModal(), nullptr);
  idle();
  EXPECT_EQ(painted(), (std::vector<CRect>{kPanel}));
  // The second idle call shows that the constant repainting has stopped and not merely that one
  // last redraw took place.
  idle();
  EXPECT_TRUE(painted().empty());
  input->click({830, 55});
  EXPECT_EQ(button->getValue(), 0.75f);
  EXPECT_TRUE(probeLog.empty());
}

TEST_F(Frame, HoldsNoReferenceToTheModalView) {
  // The count is compared before, during and after the modal phase, since a balanced pair of calls
  // would otherwise hide a reference held in between.
  const long references = probe.getNbReference();
  frame->makeModal(&probe);
  input->click({20, 20});
  input->wheel({20, 20}, 1);
  EXPECT_EQ(probe.getNbReference(), references);
  EXPECT_FALSE(frame->isChild(&probe));
  frame->closeModal();
  EXPECT_EQ(probe.getNbReference(), references);
}

}  // namespace
}  // namespace qrv::widgets::test

/*
 * Checks how a frame hands out mouse events, which areas it paints and when it lets go of its
 * views. Probe views write the mouse events they get to the log with name and position, so one
 * comparison covers receiver, order and coordinates. Painting takes place in idle(), after which
 * the pixels or the list of painted areas are read. Views overlap in many of the tests, and a view
 * added later lies on top.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

// A view that writes every event it gets to the log and answers as told.
class Probe : public CView {
 public:
  // Keeps a reference to the log, which must outlive the probe. The answer applies to presses
  // only: it decides whether the frame goes on with moves and the release.
  Probe(const CRect& r, std::string name, Log& log, CMouseEventResult answer = kMouseEventHandled)
      : CView(r), name(std::move(name)), log(log), answer(answer) {
    ++alive;
  }
  ~Probe() override { --alive; }
  CMouseEventResult onMouseDown(CPoint& p, const CButtonState&) override {
    return note("down", p), answer;
  }
  CMouseEventResult onMouseMoved(CPoint& p, const CButtonState&) override {
    return note("moved", p), kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint& p, const CButtonState&) override {
    return note("up", p), kMouseEventHandled;
  }
  CMouseEventResult onMouseEntered(CPoint& p, const CButtonState&) override {
    return note("entered", p), kMouseEventHandled;
  }
  CMouseEventResult onMouseExited(CPoint& p, const CButtonState&) override {
    return note("exited", p), kMouseEventHandled;
  }
  using CView::onWheel;
  bool onWheel(const CPoint& p, const float&, const CButtonState&) override {
    note("wheel", p);
    return true;
  }
  void draw(CDrawContext* context) override {
    context->setFillColor(color);
    context->drawRect(size, kDrawFilled);
    // Without this the view would stay dirty and be painted again at the next idle.
    setDirty(false);
  }
  void note(const char* what, const CPoint& p) {
    log.push_back(name + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                  std::to_string(static_cast<int>(p.y)));
  }

  std::string name;
  Log& log;
  CMouseEventResult answer;
  CColor color = kRedCColor;
  static int alive;
};
// Counts over all tests of the process, so the exact numbers expected in the close test also need
// the probes of earlier tests to be gone.
int Probe::alive = 0;

using Frame = FrameTest;

TEST_F(Frame, PressGoesToTheTopmostViewUnderTheMouseAndItKeepsTheDrag) {
  add(new Probe(CRect(0, 0, 100, 100), "low", log));
  add(new Probe(CRect(50, 0, 150, 100), "high", log));
  input->press({60, 10});
  input->move({190, 90});
  input->release({190, 90});
  input->press({10, 10});
  // The point 190,90 lies outside both views, yet the pressed one gets the move and the release;
  // no view is entered there.
  EXPECT_EQ(log, (Log{"high down 60,10", "high moved 190,90", "high up 190,90", "low down 10,10"}));
}

TEST_F(Frame, PressWithoutFurtherEventsGetsNoMovesOrRelease) {
  add(new Probe(CRect(0, 0, 100, 100), "once", log,
                kMouseDownEventHandledButDontNeedMovedOrUpEvents));
  input->press({10, 10});
  input->release({10, 10});
  // The release does not reach the view, but as no drag holds the mouse, the view counts as
  // hovered and is entered.
  EXPECT_EQ(log, (Log{"once down 10,10", "once entered 10,10"}));
}

TEST_F(Frame, UnhandledPressPassesOnlyThroughTransparentViews) {
  add(new Probe(CRect(0, 0, 100, 100), "below", log));
  auto* top = add(new Probe(CRect(0, 0, 100, 100), "top", log, kMouseEventNotHandled));
  input->click({10, 10});
  // A view is opaque unless told otherwise, so the press stops at the top one although it did not
  // handle it.
  EXPECT_EQ(log, (Log{"top down 10,10", "top entered 10,10"}));
  log.clear();
  top->setTransparency(true);
  input->click({20, 20});
  // There is no second "top entered", since the mouse has not left that view in between.
  EXPECT_EQ(log, (Log{"top down 20,20", "below down 20,20", "below up 20,20"}));
}

TEST_F(Frame, HiddenAndDisabledViewsGetNoPresses) {
  add(new Probe(CRect(0, 0, 100, 100), "base", log));
  add(new Probe(CRect(0, 0, 100, 100), "hidden", log))->setVisible(false);
  add(new Probe(CRect(0, 0, 100, 100), "disabled", log))->setMouseEnabled(false);
  input->press({5, 5});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "base down 5,5");
}

TEST_F(Frame, ViewUnderTheMouseGetsEnterAndExit) {
  add(new Probe(CRect(0, 0, 50, 50), "a", log));
  add(new Probe(CRect(60, 0, 100, 50), "b", log));
  input->move({10, 10});
  input->move({20, 10});
  input->move({70, 10});
  input->move({55, 10});
  input->move({65, 10});
  input->leave();
  // An exit carries the position the mouse went to, 70,10, not the last one inside the view. The
  // point 55,10 lies in the gap between the two views, so b gets its exit and nobody an enter.
  // Leaving the window brings no position of its own and repeats the last, 65,10.
  EXPECT_EQ(log, (Log{"a entered 10,10", "a moved 10,10", "a moved 20,10", "a exited 70,10",
                      "b entered 70,10", "b moved 70,10", "b exited 55,10", "b entered 65,10",
                      "b moved 65,10", "b exited 65,10"}));
}

TEST_F(Frame, ModalViewTakesPressesInsideItAndNothingReachesOtherViews) {
  add(new Probe(CRect(0, 0, 200, 100), "panel", log));
  auto* modal = new Probe(CRect(50, 20, 100, 60), "modal", log);
  ASSERT_TRUE(frame->setModalView(modal));
  EXPECT_EQ(frame->getModalView(), modal);
  auto* second = new Probe(CRect(0, 0, 1, 1), "second", log);
  // One modal view at a time: a refused one still belongs to the caller, who has to release it.
  EXPECT_FALSE(frame->setModalView(second));
  second->forget();
  CPoint outside(10, 10);
  EXPECT_EQ(frame->onMouseDown(outside, kLButton), kMouseEventNotHandled);
  EXPECT_FALSE(frame->onWheel(outside, kMouseWheelAxisY, 1.f, 0));
  CPoint inside(60, 30);
  EXPECT_EQ(frame->onMouseDown(inside, kLButton), kMouseEventHandled);
  frame->onMouseUp(inside, kLButton);
  EXPECT_EQ(log, (Log{"modal down 60,30", "modal up 60,30", "modal entered 60,30"}));
  // Taken out again, the view is the caller's once more; the panel gets presses again.
  ASSERT_TRUE(frame->setModalView(nullptr));
  EXPECT_FALSE(frame->isChild(modal));
  modal->forget();
  log.clear();
  input->press({10, 10});
  EXPECT_EQ(log.front(), "panel down 10,10");
}

TEST_F(Frame, GetViewAtAnswersTheTopmostDirectChild) {
  auto* a = add(new Probe(CRect(0, 0, 100, 100), "a", log));
  auto* inner = new CViewContainer(CRect(50, 50, 150, 100));
  add(inner);
  auto* deep = new Probe(CRect(0, 0, 10, 10), "deep", log);
  inner->addView(deep);
  EXPECT_EQ(frame->getViewAt(CPoint(10, 10)), a);
  // The container covers a at this point, being added later. Without the flag the search stops at
  // it; with the flag it goes down to deep, which spans 50 to 60 in frame coordinates.
  EXPECT_EQ(frame->getViewAt(CPoint(55, 55)), inner);
  EXPECT_EQ(frame->getViewAt(CPoint(55, 55), true), deep);
  EXPECT_EQ(frame->getViewAt(CPoint(190, 10)), nullptr);
}

TEST_F(Frame, ChildOfAContainerGetsItsOwnCoordinates) {
  auto* inner = new CViewContainer(CRect(50, 50, 150, 100));
  add(inner);
  inner->addView(new Probe(CRect(0, 0, 20, 20), "deep", log));
  input->press({55, 57});
  // The container's origin is taken off: 55 - 50 = 5 and 57 - 50 = 7.
  EXPECT_EQ(log.front(), "deep down 5,7");
}

TEST_F(Frame, MouseLocationIsTheLastInputOffscreen) {
  CPoint p;
  EXPECT_FALSE(frame->getCurrentMouseLocation(p));
  input->move({42, 17});
  ASSERT_TRUE(frame->getCurrentMouseLocation(p));
  EXPECT_EQ(p, CPoint(42, 17));
}

TEST_F(Frame, DrawsBackgroundThenChildrenInOrder) {
  frame->setBackgroundColor(kBlueCColor);
  add(new Probe(CRect(10, 10, 30, 30), "under", log));
  auto* over = add(new Probe(CRect(20, 20, 40, 40), "over", log));
  over->color = kGreenCColor;
  idle();
  EXPECT_EQ(pixel(0, 0), argb(kBlueCColor));
  EXPECT_EQ(pixel(15, 15), argb(kRedCColor));
  EXPECT_EQ(pixel(25, 25), argb(kGreenCColor));
  EXPECT_EQ(pixel(35, 35), argb(kGreenCColor));
}

TEST_F(Frame, IdleDrawsOnlyWhatIsDirty) {
  auto* a = add(new Probe(CRect(10, 10, 30, 30), "a", log));
  add(new Probe(CRect(50, 10, 70, 30), "b", log));
  idle();
  // The first idle paints the whole frame. Taking the areas also empties the list, so each check
  // sees just what was painted since the one before.
  EXPECT_EQ(frame->platformFrame().takePaintedAreas(), (std::vector<CRect>{CRect(0, 0, 200, 100)}));
  idle();
  EXPECT_TRUE(frame->platformFrame().takePaintedAreas().empty());
  a->setDirty(true);
  idle();
  EXPECT_EQ(frame->platformFrame().takePaintedAreas(), (std::vector<CRect>{CRect(10, 10, 30, 30)}));
  // A dirty frame is drawn whole, once.
  a->setDirty(true);
  frame->setDirty(true);
  idle();
  EXPECT_EQ(frame->platformFrame().takePaintedAreas(), (std::vector<CRect>{CRect(0, 0, 200, 100)}));
}

TEST_F(Frame, CloseReleasesEveryViewAndItsBitmaps) {
  auto* bitmap = new CBitmap(CCoord{10}, CCoord{10});
  frame->setBackground(bitmap);
  auto* inner = new CViewContainer(CRect(0, 0, 100, 100));
  add(inner);
  for (int i = 0; i < 3; ++i) {
    auto* p = new Probe(CRect(i * 10, 0, i * 10 + 5, 5), "p", log);
    p->setBackground(bitmap);
    inner->addView(p);
  }
  add(new Probe(CRect(0, 0, 1, 1), "top", log))->setBackground(bitmap);
  EXPECT_EQ(Probe::alive, 4);
  // One reference of the test, one of the frame, three of the probes in the container and one of
  // "top" make 6. After the close the test's own is left.
  EXPECT_EQ(bitmap->getNbReference(), 6);
  frame->close();
  // The close gave up the frame, so the pointer must not be used again, not even by the teardown.
  frame = nullptr;
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(bitmap->getNbReference(), 1);
  bitmap->forget();
}

TEST_F(Frame, ViewRemovedWhileHoveredGetsNothingMore) {
  auto* a = add(new Probe(CRect(0, 0, 50, 50), "a", log));
  input->move({10, 10});
  frame->removeView(a);
  // An exit logged during the removal is dropped here; the test is about the events that come
  // after it.
  log.clear();
  input->move({12, 10});
  input->leave();
  EXPECT_TRUE(log.empty());
}

TEST_F(Frame, OffscreenImageIsWrittenAsPng) {
  frame->setBackgroundColor(kGreenCColor);
  idle();
  char path[] = "/tmp/qrv-frame-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(frame->platformFrame().writePng(path));
  cairo_surface_t* back = cairo_image_surface_create_from_png(path);
  // The image is already in memory, so the file can go before the checks that might end the test.
  unlink(path);
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 200);
  EXPECT_EQ(cairo_image_surface_get_height(back), 100);
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(back));
  EXPECT_EQ(data[0], argb(kGreenCColor));
  cairo_surface_destroy(back);
}

// A host thread moves a control while the interface thread draws (run under ThreadSanitizer).
TEST_F(Frame, ValuesSetFromAnotherThreadAreDrawnWithoutARace) {
  auto* control = add(new COnOffButton(CRect(0, 0, 10, 10), nullptr, 1, nullptr));
  std::atomic<bool> stop{false};
  std::thread host([&] {
    for (int i = 0; !stop.load(); ++i) control->setValue(static_cast<float>(i % 2));
  });
  for (int i = 0; i < 200; ++i) idle();
  stop = true;
  host.join();
  // Once the thread has ended the outcome is fixed: one more change and one idle must leave the
  // control painted and no longer dirty.
  control->setValue(1);
  idle();
  EXPECT_FALSE(control->isDirty());
}

}  // namespace
}  // namespace qrv::gui::test

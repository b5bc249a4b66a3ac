// Keys and the edit brackets of held drags: keys reach only a control the user gave the focus
// to, and closing the panel in the middle of a drag ends every bracket the host heard begin.
// One idle call handles the events and draws everything it changed, once.
#include <map>

#include "tests/editor/support.h"

namespace qrv::editor::test {
namespace {

class EditorInput : public EditorTest {};

// For each index, the brackets the host heard begin minus those it heard end.
std::map<int, int> openBrackets(const std::vector<HostEvent>& events) {
  std::map<int, int> open;
  for (const HostEvent& e : events) {
    if (e.kind == HostEvent::Kind::BeginEdit) ++open[e.index];
    if (e.kind == HostEvent::Kind::EndEdit) --open[e.index];
  }
  std::erase_if(open, [](const auto& entry) { return entry.second == 0; });
  return open;
}

TEST_F(EditorInput, ArrowKeysMoveNoControlTheUserDidNotFocus) {
  const unsigned char keys[] = {gui::kKeyUp, gui::kKeyDown, gui::kKeyLeft, gui::kKeyRight};
  const CPoint places[] = {centre(kRvbAmt), centre(kFltCutoff), CPoint(20, 20)};
  const float before = effect->getParameter(kRvbAmt);
  for (const CPoint& where : places) {
    hover(where);
    for (unsigned char key : keys) {
      SCOPED_TRACE(testing::Message()
                   << "key " << int(key) << " at " << where.x << ", " << where.y);
      input->key(0, key);
      EXPECT_FALSE(editor->onKeyDown(0, key, 0));  // the host's key request too
      idle();
      EXPECT_TRUE(edits().empty());
    }
  }
  EXPECT_EQ(effect->getParameter(kRvbAmt), before);
}

TEST_F(EditorInput, ClosingDuringADragEndsEveryBracketTheDragBegan) {
  struct Case {
    const char* what;
    long tag;
    bool linked;
    CCoord dx, dy;
  };
  const Case cases[] = {
      {"cutoff knob", kFltCutoff, false, 0, -20},
      {"left feedback knob, linked", kDlyLFb, true, 0, -20},
      {"left time strip, linked", kDlyLTime, true, 0, -6},
      {"tempo strip", kTagTempo, false, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeEffect();
    openPanel();
    if (c.linked) {
      agreeSides();
      if (!editor->linkedState()) click(kTagLink);
      ASSERT_TRUE(editor->linkedState());
    }
    clearHostLog();
    const CPoint from = centre(c.tag);
    input->move(from);
    input->press(from);
    input->move(CPoint(from.x + c.dx, from.y + c.dy));
    ASSERT_EQ(editor->getEditTag(), c.tag);
    ASSERT_EQ(openBrackets(edits()), (std::map<int, int>{{static_cast<int>(c.tag), 1}}));
    closePanel();
    EXPECT_TRUE(openBrackets(edits()).empty());
    EXPECT_EQ(editor->getEditTag(), -1);
    // Opened again, the panel follows the mouse, not the old drag.
    openPanel();
    idle();
    EXPECT_EQ(editor->getEditTag(), -1);
  }
}

// The pointer moved from the background onto a knob: the value readout and the preset panel's
// controller readout both change, and one idle draws both; the next has nothing left to draw.
TEST_F(EditorInput, OneIdleDrawsEverythingItChanged) {
  gui::PlatformFrame& frame = editor->getFrame()->platformFrame();
  hover(CPoint(20, 150));
  idle();
  idle();
  frame.takePaintedAreas();
  hover(centre(kFltCutoff));
  idle();
  const auto painted = frame.takePaintedAreas();
  const auto inside = [&](long tag) {
    for (const CRect& r : painted)
      if (r.rectOverlap(editor->panelControl(tag) ? editor->panelControl(tag)->getViewSize()
                                                  : at(tag).getViewSize()))
        return true;
    return false;
  };
  EXPECT_TRUE(inside(kTagLcdDigit1));
  EXPECT_TRUE(inside(kTagReadout));
  idle();
  EXPECT_TRUE(frame.takePaintedAreas().empty());
}

}  // namespace
}  // namespace qrv::editor::test

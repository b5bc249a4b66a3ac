// The 32-bit editor's knob and drag strip and its frame. Both drag controls poll the mouse in
// one loop inside `mouse`; their linear drag accelerates: the motion since the previous poll
// (upward counted twice) is raised to the power 1.4 and summed into a whole-pixel accumulator.
#pragma once

#include "editor/gen3/editreceiver.h"
#include "platform/gui/gen3/vstgui.h"

namespace qrv::gen3 {

// The arithmetic of one accelerated linear drag, poll by poll.
class LinearDrag {
 public:
  // At the press: the value, the range, the button word and the press point; Shift at the
  // press gives a quarter of the usual step.
  LinearDrag(float value, float range, long buttons, const CPoint& press);
  // The first position read after the press report.
  void begin(const CPoint& first);
  // One poll with the current button word and pointer: the new value, not yet limited.
  float poll(long buttons, const CPoint& now);

 private:
  float range;
  float step;
  float base;
  long reference;
  CPoint press;
  CPoint first;
  CPoint previous;
  long accumulated = 0;  // H: whole pixels
};

// Where a drag tells its receiver and which order its press report and bracket take.
struct DragStyle {
  EditReceiver* receiver = nullptr;
  bool bracketFirst = true;  // edit begins before the press report (else after the first idle)
  bool circularAllowed = true;
};

// The polling drag both knobs and the strip run: linear or circular by the knob mode and
// Option, reports when the value changed since it was last drawn.
void runKnobDrag(CControl& control, CDrawContext* context, const CPoint& where, long buttons,
                 const DragStyle& style, float (*angleValue)(CControl&, CPoint&));
// The press of a knob: false when it takes no drag (mouse off, no left button, or exactly left
// with Command, which sets the default value and reports when that changed it). A word of -1
// becomes the context's current one.
bool knobDragWanted(CControl& knob, CDrawContext* context, long& buttons);
// The angle value of a knob (a CKnob) for a point relative to its top-left corner.
float knobAngleValue(CControl& control, CPoint& relative);

}  // namespace qrv::gen3

// The panel's film-strip knob: Command-click sets the default, a drag accelerates (linear mode)
// or follows the angle (circular, or linear with Option).
class CAnimKnob2 : public CAnimKnob {
 public:
  CAnimKnob2(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset,
             EditReceiver* editReceiver);
  ~CAnimKnob2() override;
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

 private:
  EditReceiver* editReceiver;
};

// An invisible drag strip: the knob's linear drag, and the wheel by the control's increment (a
// tenth with Shift), reported only when it changes the value.
class CInvisableKnob : public CControl {
 public:
  CInvisableKnob(const CRect& size, CControlListener* listener, long tag,
                 EditReceiver* editReceiver);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  using CControl::onWheel;
  bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;

 private:
  EditReceiver* editReceiver;
};

// The 32-bit editor's frame: a wheel turn goes to the modal view, else to the child under the
// pointer as the context reads it now.
class MyFrame : public CFrame {
 public:
  MyFrame(const CRect& size, void* hostWindow, AEffGUIEditor* editor);
  using CFrame::onWheel;
  bool onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
               float distance) override;
};

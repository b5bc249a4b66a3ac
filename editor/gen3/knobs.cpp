/*
 * Turns mouse drags and wheel turns into control values. A press that passes its checks enters
 * runKnobDrag, which stays in a polling loop until the left button is up. Each poll takes a value
 * from LinearDrag or from the angle function, limits it, reports it if it changed and runs the
 * idle work, so the editor stays alive during the drag. The receiver holds the control's tag for
 * the length of the loop.
 */
#include "editor/gen3/knobs.h"

#include <algorithm>
#include <cmath>

namespace qrv::gen3 {
namespace {

// 1.4 as a single-precision constant, raised in double precision.
const double kAcceleration = static_cast<double>(1.4f);

}  // namespace

LinearDrag::LinearDrag(float value, float range, long buttons, const CPoint& press)
    : range(range),
      step(range / ((buttons & kShift) ? 4000.f : 1000.f)),
      base(value),
      reference(buttons),
      press(press) {}

// The accumulator starts at the pointer's x, so a pointer that has not moved since the press gives
// an offset of 0.
void LinearDrag::begin(const CPoint& at) {
  first = at;
  previous = at;
  accumulated = static_cast<long>(at.x);
}

// Moving up 3 pixels from x = 100 gives d = 6, and 6 to the power 1.4 is about 12.29. The
// accumulator goes from 100 to 112, m is 6, and a range of 1 at the normal step adds 0.006.
float LinearDrag::poll(long buttons, const CPoint& now) {
  const double d = 2 * (previous.y - now.y) + (now.x - previous.x);
  previous = now;
  // The power is taken of the size and the sign put back, because pow of a negative number with a
  // fractional exponent is NaN.
  const double a = std::copysign(std::pow(std::fabs(d), kAcceleration), d);
  accumulated = static_cast<long>(std::trunc(static_cast<double>(accumulated) + a));
  const auto m =
      static_cast<float>((press.y - first.y) + (static_cast<double>(accumulated) - press.x) * 0.5);
  if (buttons != reference) {
    // The value goes on from where it is, at the new rate.
    const float newStep = range / ((buttons & kShift) ? 5000.f : 1000.f);
    // With range 1, base 0.5 and m = 100, pressing Shift moves base to 0.58; 100 steps of 0.0002
    // then still give 0.6.
    base += (step - newStep) * m;
    step = newStep;
    reference = buttons;
  }
  return base + m * step;
}

void runKnobDrag(CControl& control, CDrawContext* context, const CPoint& where, long buttons,
                 const DragStyle& style, float (*angleValue)(CControl&, CPoint&)) {
  const float vmin = control.getMin();
  const float vmax = control.getMax();
  const float range = vmax - vmin;
  const float half = range * 0.5f;
  const bool linearMode = AEffGUIEditor::getKnobMode() == kLinearMode;
  // Option swaps the mode for this drag; a style without circular drags stays linear whatever the
  // mode.
  const bool linear = !style.circularAllowed || linearMode != ((buttons & kAlt) != 0);
  LinearDrag drag(control.getValue(), range, buttons, where);
  const CPoint corner = control.getViewSize().getTopLeft();
  CPoint relative = where - corner;
  float reference = linear ? 0.f : angleValue(control, relative);

  auto idle = [&] {
    if (CFrame* frame = control.getFrame()) frame->doIdleStuff();
  };
  if (style.bracketFirst) control.beginEdit();
  control.valueChanged(context);
  CPoint at;
  context->getMouseLocation(at);
  idle();
  if (!style.bracketFirst) control.beginEdit();
  if (style.receiver) style.receiver->editStart(control.getTag());
  drag.begin(at);
  for (;;) {
    const long b = context->getMouseButtons();
    if (!(b & kLButton)) break;
    CPoint now;
    context->getMouseLocation(now);
    if (linear) {
      control.setValue(drag.poll(b, now));
    } else {
      CPoint rel = now - corner;
      const float v = angleValue(control, rel);
      // A jump of more than half the range means the pointer crossed the gap. With range 1, going
      // from 0.95 to 0.05 sets the maximum. The reference stays at 0.95, so the value holds there
      // until the angle comes back within half a range.
      if (reference - v > half) {
        control.setValue(vmax);  // past the gap from the upper end
      } else if (v - reference > half) {
        control.setValue(vmin);
      } else {
        control.setValue(v);
        reference = v;
      }
    }
    control.bounceValue();
    if (control.isDirty()) control.valueChanged(context);
    idle();
  }
  if (style.receiver) style.receiver->editEnd();
  control.endEdit();
}

bool knobDragWanted(CControl& knob, CDrawContext* context, long& buttons) {
  if (!knob.getMouseEnabled()) return false;
  if (buttons == -1) buttons = context ? context->getMouseButtons() : 0;
  if (!(buttons & kLButton)) return false;
  // An exact match: with Shift held as well, the press goes on to a drag.
  if (buttons == (kLButton | kControl)) {
    knob.setValue(knob.getDefaultValue());
    if (knob.isDirty()) knob.valueChanged(context);
    return false;
  }
  return true;
}

float knobAngleValue(CControl& control, CPoint& relative) {
  return static_cast<CKnob&>(control).valueFromPoint(relative);
}

}  // namespace qrv::gen3

namespace {
// Fills the argument only; the strip allows no circular drag, so runKnobDrag does not call it.
float noAngle(CControl& /*control*/, CPoint& /*relative*/) { return 0.f; }
}  // namespace

CAnimKnob2::CAnimKnob2(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                       CCoord heightOfOneImage, CBitmap* background, const CPoint& offset,
                       EditReceiver* editReceiver)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset),
      editReceiver(editReceiver) {}

CAnimKnob2::~CAnimKnob2() = default;

void CAnimKnob2::draw(CDrawContext* context) { CAnimKnob::draw(context); }

void CAnimKnob2::mouse(CDrawContext* context, CPoint& where, long buttons) {
  if (!qrv::gen3::knobDragWanted(*this, context, buttons)) return;
  qrv::gen3::DragStyle style;
  style.receiver = editReceiver;
  qrv::gen3::runKnobDrag(*this, context, where, buttons, style, qrv::gen3::knobAngleValue);
}

CInvisableKnob::CInvisableKnob(const CRect& size, CControlListener* listener, long tag,
                               EditReceiver* editReceiver)
    : CControl(size, listener, tag), editReceiver(editReceiver) {}

// Nothing to paint, but the flag must be cleared, or the drag loop would report an unchanged value
// at each poll.
void CInvisableKnob::draw(CDrawContext* /*context*/) { setDirty(false); }

void CInvisableKnob::mouse(CDrawContext* context, CPoint& where, long buttons) {
  if (!mouseEnabled) return;
  buttons = buttonsOf(context, buttons);
  if (!(buttons & kLButton)) return;
  qrv::gen3::DragStyle style;
  style.receiver = editReceiver;
  style.circularAllowed = false;
  qrv::gen3::runKnobDrag(*this, context, where, buttons, style, noAngle);
}

bool CInvisableKnob::onWheel(CDrawContext* context, const CPoint& /*where*/, float distance) {
  if (!mouseEnabled) return false;
  const bool fine = context && (context->getMouseButtons() & kShift);
  const float before = value;
  value += distance * (fine ? 0.1f * wheelInc : wheelInc);
  bounceValue();
  // Compared after limiting, so a turn against the end of the range reports nothing, though the
  // wheel still counts as handled.
  if (value != before) {
    beginEdit();
    valueChanged(context);
    endEdit();
  }
  return true;
}

MyFrame::MyFrame(const CRect& size, void* hostWindow, AEffGUIEditor* editor)
    : CFrame(size, hostWindow, editor) {}

bool MyFrame::onWheel(CDrawContext* context, const CPoint& /*where*/, CMouseWheelAxis axis,
                      float distance) {
  CDrawContext* own = context ? nullptr : createDrawContext();
  CDrawContext* c = context ? context : own;
  CPoint p;
  c->getMouseLocation(p);
  CView* target = getModalView() ? getModalView() : getViewAt(p);
  bool handled = false;
  if (target) {
    // Keeps the view alive should its wheel handler remove it.
    CBaseObjectGuard guard(target);
    handled = target->onWheel(c, p, axis, distance);
  }
  if (own) own->forget();
  return handled;
}

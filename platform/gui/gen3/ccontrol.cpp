/*
 * Keeps a control's value in range, decides when it counts as changed, and passes changes to the
 * listener and edit brackets to the frame. Subclasses change `value`, call bounceValue, and report
 * through valueChanged while isDirty holds.
 */
#include "platform/gui/gen3/ccontrol.h"

#include <algorithm>

#include "platform/gui/gen3/cframe.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag) {
  if (background) setBackground(background);
  setDirty(true);
}

CControl::~CControl() = default;

void CControl::bounceValue() {
  // std::clamp needs its bounds in order, so a range with the minimum above the maximum is sorted
  // first.
  value = std::clamp(value, std::min(vmin, vmax), std::max(vmin, vmax));
}

void CControl::valueChanged(CDrawContext* context) {
  if (listener) listener->valueChanged(context, this);
}

void CControl::beginEdit() {
  if (pParentFrame) pParentFrame->beginEdit(tag);
}

void CControl::endEdit() {
  if (pParentFrame) pParentFrame->endEdit(tag);
}

void CControl::setDirty(bool state) {
  CView::setDirty(state);
  // Clearing the flag records the value as drawn; a draw method that left this call out would stay
  // dirty.
  if (!state) oldValue = value;
}

bool CControl::isDirty() const { return CView::isDirty() || oldValue != value; }

long CControl::buttonsOf(CDrawContext* context, long given) {
  return given == -1 && context ? context->getMouseButtons() : given;
}

void CControl::doIdleStuff() {
  if (pParentFrame) pParentFrame->doIdleStuff();
}

bool CControl::checkDefaultValue(CDrawContext* context, long buttons) {
  // An exact match: Shift added to left and Control does not reset the value.
  if (buttons != (kLButton | kControl)) return false;
  value = defaultValue;
  bounceValue();
  if (isDirty()) valueChanged(context);
  return true;
}

bool CControl::modifierClickTaken(CDrawContext* context, long buttons) {
  if (!listener || !(buttons & (kShift | kControl | kAlt | kApple))) return false;
  return listener->controlModifierClicked(context, this, buttons) != 0;
}

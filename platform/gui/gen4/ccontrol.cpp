/*
 * Keeps a control's value inside its range and reports changes and edit brackets to the listener
 * and the frame. A control is dirty by flag or by a value that differs from the last one drawn, so
 * setValue needs no setDirty call.
 */
#include "platform/gui/gen4/ccontrol.h"

#include <algorithm>

#include "platform/gui/gen4/cframe.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag) {
  if (background) setBackground(background);
  setDirty(true);
}

// The edit count isn't copied: a copy starts outside any bracket.
CControl::CControl(const CControl& other)
    : CView(other),
      ControlRange(other),
      listener(other.listener),
      tag(other.tag),
      value(other.value.load()),
      oldValue(other.oldValue),
      backOffset(other.backOffset) {}

CControl::~CControl() = default;

void CControl::setValue(float v) {
  // The range may run backwards, and std::clamp needs its lower bound first.
  value = std::clamp(v, std::min(vmin, vmax), std::max(vmin, vmax));
}

float CControl::getValueNormalized() const {
  const float range = vmax - vmin;
  // Works for a reversed range too: from 1 to 0, the value 0.25 gives -0.75 / -1 = 0.75.
  return range == 0.f ? 0.f : (value - vmin) / range;
}

void CControl::setValueNormalized(float normalized) {
  setValue(vmin + std::clamp(normalized, 0.f, 1.f) * (vmax - vmin));
}

void CControl::bounceValue() { setValue(value); }

void CControl::valueChanged() {
  if (listener) listener->valueChanged(this);
}

void CControl::beginEdit() {
  ++editing;
  if (listener) listener->controlBeginEdit(this);
  if (pParentFrame) pParentFrame->beginEdit(tag);
}

void CControl::endEdit() {
  if (editing > 0) --editing;
  if (pParentFrame) pParentFrame->endEdit(tag);
  if (listener) listener->controlEndEdit(this);
}

bool CControl::removed(CView* parent) {
  // One endEdit for each beginEdit still open.
  for (; editing > 0; --editing)
    if (pParentFrame) pParentFrame->endEdit(tag);
  return CView::removed(parent);
}

void CControl::setDirty(bool state) {
  CView::setDirty(state);
  if (!state) oldValue = value;
}

bool CControl::isDirty() const { return CView::isDirty() || oldValue != value; }

bool CControl::checkDefaultValue(const CButtonState& buttons) {
  // A double click counts as well, but a further modifier such as Shift doesn't.
  if ((buttons & ~kDoubleClick) != (kControl | kLButton)) return false;
  value = std::clamp(defaultValue, std::min(vmin, vmax), std::max(vmin, vmax));
  // A control already clean at its default reports nothing, yet the press still counts as used.
  if (isDirty()) {
    valueChanged();
    invalid();
  }
  return true;
}

bool CControl::modifierClickTaken(const CButtonState& buttons) {
  if (!listener || !(buttons & (kShift | kControl | kAlt | kApple))) return false;
  return listener->controlModifierClicked(this, buttons) != 0;
}

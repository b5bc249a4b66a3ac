/*
 * Gives views their default behaviour and the links to parent and frame that the rest relies on. A
 * request to redraw climbs from invalid through invalidRect to the parent, and stops at a view
 * that is not attached. The parent links are set by attached and cleared by removed, and the
 * coordinate conversions walk them. The background bitmap is shared by reference count, with one
 * reference per view.
 */
#include "platform/gui/gen4/cview.h"

#include "platform/gui/gen4/cframe.h"

CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

CView::CView(const CView& other)
    : CBaseObject(other),
      size(other.size),
      mouseableArea(other.mouseableArea),
      pBackground(other.pBackground),
      bMouseEnabled(other.bMouseEnabled),
      bTransparencyEnabled(other.bTransparencyEnabled),
      bWantsFocus(other.bWantsFocus),
      bVisible(other.bVisible),
      bDirty(other.isDirty()) {
  // Balances the forget in the destructor, since original and copy each release the bitmap.
  if (pBackground) pBackground->remember();
}

CView::~CView() {
  if (pBackground) pBackground->forget();
}

void CView::draw(CDrawContext* context) {
  if (pBackground) pBackground->draw(context, size, CPoint(0, 0));
  setDirty(false);
}

// The base draws the whole view whatever the update area is; a container sets the clip before
// calling this.
void CView::drawRect(CDrawContext* context, const CRect& /*updateRect*/) { draw(context); }

void CView::invalid() {
  // Cleared now so that the next pass over dirty views does not ask for the same area again.
  setDirty(false);
  invalidRect(size);
}

void CView::invalidRect(const CRect& rect) {
  if (bIsAttached && pParentView) pParentView->invalidRect(rect);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) {
  return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) {
  return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) {
  return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) {
  return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) {
  return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const float&, const CButtonState&) { return false; }

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                    const CButtonState& buttons) {
  return axis == kMouseWheelAxisY && onWheel(where, distance, buttons);
}

bool CView::hitTest(const CPoint& where, const CButtonState&) {
  return mouseableArea.pointInside(where);
}

long CView::onKeyDown(VstKeyCode&) { return -1; }
long CView::onKeyUp(VstKeyCode&) { return -1; }

void CView::setViewSize(const CRect& rect, bool invalidate) {
  // Asked for twice, before and after the change, so that both the old and the new area are
  // redrawn.
  if (invalidate) invalid();
  size = rect;
  // A mouseable area set separately is overwritten here and has to be set again after a resize.
  mouseableArea = rect;
  if (invalidate) invalid();
}

void CView::setVisible(bool state) {
  if (bVisible == state) return;
  // Shown or hidden, the area changes.
  if (bVisible) invalidRect(size);
  bVisible = state;
  if (bVisible) invalid();
}

void CView::setBackground(CBitmap* background) {
  // The new reference is taken first: if the same bitmap is passed and this view holds its last
  // reference, forgetting first would delete it.
  if (background) background->remember();
  if (pBackground) pBackground->forget();
  pBackground = background;
  setDirty(true);
}

bool CView::attached(CView* parent) {
  pParentView = parent;
  // The frame is copied from the parent, so the parent must know its own frame before its children
  // are attached.
  pParentFrame = parent ? parent->getFrame() : nullptr;
  bIsAttached = true;
  return true;
}

bool CView::removed(CView* /*parent*/) {
  pParentView = nullptr;
  pParentFrame = nullptr;
  bIsAttached = false;
  return true;
}

VSTGUIEditorInterface* CView::getEditor() const {
  return pParentFrame ? pParentFrame->getEditor() : nullptr;
}

CPoint& CView::localToFrame(CPoint& point) const {
  // Adds the origin of each ancestor that has a parent itself; the outermost one is left out. With
  // a parent at (10, 20) inside a container at (100, 50) in the frame, (3, 4) becomes (113, 74).
  for (const CView* p = pParentView; p && p->pParentView; p = p->pParentView) {
    point.offset(p->size.left, p->size.top);
  }
  return point;
}

CPoint& CView::frameToLocal(CPoint& point) const {
  for (const CView* p = pParentView; p && p->pParentView; p = p->pParentView) {
    point.offset(-p->size.left, -p->size.top);
  }
  return point;
}

/*
 * Keeps an ordered list of child views, painted from first to last and searched for input from
 * last to first, so that what is seen on top answers first. Points and areas are shifted by the
 * container's top left corner on the way down, and redraw requests are shifted back on the way up.
 * A press that a child handles makes it mouseDownView, which then receives the moves and the
 * release wherever the mouse is. Handlers may add or remove views, so the input loops walk a copy
 * of the list and ask isChild before touching an entry.
 */
#include "platform/gui/gen4/cviewcontainer.h"

#include <algorithm>

#include "platform/gui/gen4/cframe.h"

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background)
    : CView(size) {
  // Known before the container is attached, so removeView can already notify the frame; attached
  // later replaces it with the parent's frame.
  pParentFrame = frame;
  if (background) setBackground(background);
}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) { return addView(view, nullptr); }

bool CViewContainer::addView(CView* view, CView* before) {
  // On false the container has taken nothing over, and the reference stays with the caller.
  if (!view || view->isAttached() || isChild(view)) return false;
  // The view goes directly beneath `before`. If that is null or not a child, find returns the end
  // and the view lands on top.
  auto at = std::find(children.begin(), children.end(), before);
  children.insert(at, view);
  // In a container not yet attached the child waits; attached passes the call on later.
  if (bIsAttached) view->attached(this);
  view->invalid();
  return true;
}

bool CViewContainer::removeView(CView* view, const bool& withForget) {
  auto it = std::find(children.begin(), children.end(), view);
  if (it == children.end()) return false;
  // Must come before removed, which clears the parent link that the request travels along.
  if (bIsAttached) view->invalidRect(view->getViewSize());
  if (pParentFrame) pParentFrame->viewWillBeRemoved(view);
  children.erase(it);
  // mouseDownView holds no reference, so it may not outlive the child's place in the list.
  if (mouseDownView == view) mouseDownView = nullptr;
  if (view->isAttached()) view->removed(this);
  // Comes last because it can delete the view.
  if (withForget) view->forget();
  return true;
}

bool CViewContainer::removeAll(const bool& withForget) {
  // One at a time: a view's destructor may remove other views.
  while (!children.empty()) removeView(children.front(), withForget);
  return true;
}

bool CViewContainer::isChild(CView* view) const {
  return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(long index) const {
  if (index < 0 || index >= getNbViews()) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

bool CViewContainer::changeViewZOrder(CView* view, long newIndex) {
  auto it = std::find(children.begin(), children.end(), view);
  if (it == children.end() || newIndex < 0 || newIndex >= getNbViews()) return false;
  children.erase(it);
  // The index counts positions after the removal: moving a in [a, b, c] to 2 leaves [b, c] and
  // inserts at its end, giving [b, c, a]. The range check above keeps newIndex within the
  // shortened list or at its end.
  children.insert(children.begin() + newIndex, view);
  view->invalid();
  return true;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
  const CPoint local = toChild(where);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CView* v = *it;
    if (!v->isVisible() || !v->getMouseableArea().pointInside(local)) continue;
    if (deep) {
      if (auto* c = dynamic_cast<CViewContainer*>(v)) {
        // If no inner view holds the point, the child container itself is the answer. Unlike
        // onMouseDown, this search looks at neither the mouse-enabled flag nor hitTest.
        if (CView* inner = c->getViewAt(local, true)) return inner;
      }
    }
    return v;
  }
  return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color) {
  backgroundColor = color;
  setDirty(true);
}

void CViewContainer::draw(CDrawContext* context) { drawRect(context, size); }

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
  // A bitmap takes the place of the colour fill; a transparent container without one paints no
  // background.
  if (pBackground) {
    pBackground->draw(context, size, backgroundOffset);
  } else if (!bTransparencyEnabled) {
    context->setFillColor(backgroundColor);
    context->drawRect(rect, kDrawFilled);
  }
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  CRect oldClip;
  context->getClipRect(oldClip);
  CRect area = updateRect;
  area.bound(oldClip);
  area.bound(size);
  if (!area.isEmpty()) {
    context->setClipRect(area);
    drawBackgroundRect(context, area);
    const CPoint oldOffset = context->getOffset();
    // The background was drawn in the parent's coordinates; from here on the children's apply. For
    // a container at (100, 50), the area (110, 60)-(150, 90) becomes (10, 10)-(50, 40).
    context->setOffset(oldOffset + size.getTopLeft());
    CRect local = area;
    local.offset(-size.left, -size.top);
    const std::vector<CView*> snapshot = children;
    for (CView* child : snapshot) {
      if (!child->isVisible() || !isChild(child) || !child->checkUpdate(local)) continue;
      CRect childArea = child->getViewSize();
      childArea.bound(local);
      if (childArea.isEmpty()) continue;
      CBaseObjectGuard guard(child);
      // Each child is clipped to its own part of the update area, so it cannot paint over its
      // neighbours.
      context->setClipRect(childArea);
      child->drawRect(context, childArea);
    }
    // The old clip was read under the old offset, so the offset goes back first.
    context->setOffset(oldOffset);
    context->setClipRect(oldClip);
  }
  // Clears the container's own flag only; a dirty visible child that was not drawn still makes
  // isDirty true.
  setDirty(false);
}

void CViewContainer::invalidateDirtyViews() {
  if (!bVisible) return;
  // Asks for the container's own flag. The overridden isDirty also counts children, and one dirty
  // child would then redraw everything.
  if (CView::isDirty()) {
    invalidRect(CRect(size).originize());
    return;
  }
  const std::vector<CView*> snapshot = children;
  for (CView* child : snapshot) {
    if (!isChild(child) || !child->isVisible() || !child->isDirty()) continue;
    if (auto* c = dynamic_cast<CViewContainer*>(child)) {
      // Descends so that only the dirty views inside are asked for, not the whole child container.
      c->invalidateDirtyViews();
    } else {
      child->invalid();
    }
  }
}

bool CViewContainer::isDirty() const {
  if (CView::isDirty()) return true;
  // Hidden children are left out, as they are not drawn and would keep the container dirty.
  return std::any_of(children.begin(), children.end(),
                     [](const CView* v) { return v->isVisible() && v->isDirty(); });
}

void CViewContainer::invalidRect(const CRect& rect) {
  if (!bIsAttached || !pParentView) return;
  CRect r = rect;
  // From own to parent coordinates: in a container at x 100, an area from 5 to 15 becomes 105 to
  // 115. Each container on the way up adds its own origin.
  r.offset(size.left, size.top);
  pParentView->invalidRect(r);
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
  CPoint local = toChild(where);
  const std::vector<CView*> snapshot = children;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    CView* v = *it;
    if (!isChild(v) || !v->isVisible() || !v->getMouseEnabled() || !v->hitTest(local, buttons)) {
      continue;
    }
    // Keeps the view alive through its handler, which may remove it; its transparency is still
    // read afterwards.
    CBaseObjectGuard guard(v);
    CPoint p = local;
    const CMouseEventResult result = v->onMouseDown(p, buttons);
    if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented) {
      // Only kMouseEventHandled starts a drag. The "don't need moved or up" result is passed on
      // without one, and a view that removed itself is not remembered.
      if (result == kMouseEventHandled && isChild(v)) mouseDownView = v;
      return result;
    }
    // An opaque view ends the search; a transparent one lets the press through.
    if (!v->getTransparency()) return kMouseEventNotHandled;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (!mouseDownView) return kMouseEventNotHandled;
  CView* v = mouseDownView;
  CBaseObjectGuard guard(v);
  CPoint p = toChild(where);
  // The view's answer is ignored: the release ends the drag in any case.
  v->onMouseUp(p, buttons);
  mouseDownView = nullptr;
  return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!mouseDownView) return kMouseEventNotHandled;
  CView* v = mouseDownView;
  CBaseObjectGuard guard(v);
  CPoint p = toChild(where);
  const CMouseEventResult result = v->onMouseMoved(p, buttons);
  // The comparison covers a handler that removed the view or changed mouseDownView. Returning not
  // handled lets an enclosing container end its drag too.
  if (result != kMouseEventHandled && mouseDownView == v) {
    // The view wants no more of this drag.
    mouseDownView = nullptr;
    return kMouseEventNotHandled;
  }
  return kMouseEventHandled;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                             const float& distance, const CButtonState& buttons) {
  const CPoint local = toChild(where);
  const std::vector<CView*> snapshot = children;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    CView* v = *it;
    if (!isChild(v) || !v->isVisible() || !v->getMouseEnabled() || !v->hitTest(local, buttons)) {
      continue;
    }
    CBaseObjectGuard guard(v);
    if (v->onWheel(local, axis, distance, buttons)) return true;
    // As with presses, an opaque view under the mouse stops the search even if it did not use the
    // wheel.
    if (!v->getTransparency()) return false;
  }
  return false;
}

long CViewContainer::onKeyDown(VstKeyCode& keyCode) {
  const std::vector<CView*> snapshot = children;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (!isChild(*it) || !(*it)->isVisible()) continue;
    CBaseObjectGuard guard(*it);
    // Keys are offered to each visible child from the top down until one uses the key; neither the
    // mouse position nor the focus counts here.
    if ((*it)->onKeyDown(keyCode) != -1) return 1;
  }
  return -1;
}

long CViewContainer::onKeyUp(VstKeyCode& keyCode) {
  const std::vector<CView*> snapshot = children;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (!isChild(*it) || !(*it)->isVisible()) continue;
    CBaseObjectGuard guard(*it);
    if ((*it)->onKeyUp(keyCode) != -1) return 1;
  }
  return -1;
}

bool CViewContainer::attached(CView* parent) {
  // The container's own links come first, because each child reads its frame from here.
  CView::attached(parent);
  for (CView* child : children) {
    if (!child->isAttached()) child->attached(this);
  }
  return true;
}

bool CViewContainer::removed(CView* parent) {
  // The reverse order of attached: children leave while the container still has its parent and
  // frame.
  for (CView* child : children) {
    if (child->isAttached()) child->removed(this);
  }
  return CView::removed(parent);
}

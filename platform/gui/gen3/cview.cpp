/*
 * Keeps a tree of reference-counted views, draws it and routes presses and wheel moves down it. A
 * change only sets a dirty flag; redrawDirtyViews later turns the flags into invalidated
 * rectangles on the frame, and drawing goes down through drawRect from parent to child. A child
 * can reach the frame only between attached and removed.
 */
#include "platform/gui/gen3/cview.h"

#include <algorithm>

#include "platform/gui/gen3/cframe.h"

CView::CView(const CRect& rect) : size(rect), mouseableArea(rect) {}

CView::~CView() {
  if (pBackground) pBackground->forget();
}

void CView::draw(CDrawContext* context) {
  if (pBackground) pBackground->draw(context, size);
  setDirty(false);
}

void CView::invalid() {
  // Cleared before the request, so the next redrawDirtyViews doesn't ask for the same change
  // again. Without a frame the flag is cleared all the same.
  setDirty(false);
  if (pParentFrame) pParentFrame->invalidRect(size);
}

bool CView::onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
                    float distance) {
  return axis == kMouseWheelAxisY && onWheel(context, where, distance);
}

void CView::setViewSize(const CRect& rect) {
  size = rect;
  // Replaces an area set earlier with setMouseableArea, so set a custom one after resizing.
  mouseableArea = rect;
  setDirty(true);
}

void CView::setBackground(CBitmap* background) {
  // Remember comes before forget: if the same bitmap is set again, forgetting first could drop its
  // last reference.
  if (background) background->remember();
  if (pBackground) pBackground->forget();
  pBackground = background;
  setDirty(true);
}

void CView::attached(CView* parent, CFrame* frame) {
  pParentView = parent;
  pParentFrame = frame;
}

void CView::removed() {
  pParentView = nullptr;
  pParentFrame = nullptr;
}

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background)
    : CView(size) {
  pParentFrame = frame;
  if (background) setBackground(background);
}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) {
  // On false the container has taken no reference, so the caller still holds it.
  if (!view || isChild(view)) return false;
  children.push_back(view);
  view->attached(this, pParentFrame);
  view->setDirty(true);
  return true;
}

bool CViewContainer::removeView(CView* view, bool withForget) {
  auto it = std::find(children.begin(), children.end(), view);
  if (it == children.end()) return false;
  // The frame is told while the view is still attached and alive.
  if (pParentFrame) pParentFrame->viewWillBeRemoved(view);
  children.erase(it);
  // Copied, because forget may delete the view before its area is invalidated.
  const CRect area = view->getViewSize();
  view->removed();
  if (withForget) view->forget();
  if (pParentFrame) pParentFrame->invalidRect(area);
  return true;
}

void CViewContainer::removeAll(bool withForget) {
  while (!children.empty()) removeView(children.back(), withForget);
}

bool CViewContainer::isChild(const CView* view) const {
  return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(long index) const {
  return index >= 0 && index < getNbViews() ? children[static_cast<std::size_t>(index)] : nullptr;
}

CView* CViewContainer::getViewAt(const CPoint& where) const {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // A child with the mouse disabled lets the press through to a sibling beneath it.
    if ((*it)->getMouseEnabled() && (*it)->hitTest(where)) return *it;
  }
  return nullptr;
}

void CViewContainer::draw(CDrawContext* context) { drawRect(context, size); }

void CViewContainer::drawRect(CDrawContext* context, const CRect& update) {
  if (pBackground) {
    pBackground->draw(context, size);
  } else if (!transparent) {
    context->setFillColor(backgroundColor);
    context->drawRect(size, kDrawFilled);
  }
  for (CView* child : children) {
    if (child->getViewSize().rectOverlap(update)) child->drawRect(context, update);
  }
  // Clears this container's own flag only; a child skipped above stays dirty.
  setDirty(false);
}

bool CViewContainer::isDirty() const {
  return CView::isDirty() ||
         std::any_of(children.begin(), children.end(), [](CView* v) { return v->isDirty(); });
}

void CViewContainer::redrawDirtyViews() {
  // Asks the base on purpose: the container's isDirty is also true for a dirty child, and would
  // invalidate the whole area.
  if (CView::isDirty()) {
    invalid();
    return;
  }
  for (CView* child : children) {
    if (auto* c = dynamic_cast<CViewContainer*>(child)) {
      c->redrawDirtyViews();
    } else if (child->isDirty()) {
      child->invalid();
    }
  }
}

void CViewContainer::mouse(CDrawContext* context, CPoint& where, long buttons) {
  CView* target = getViewAt(where);
  if (!target) return;
  // Keeps the target alive should its handler remove it from the container.
  CBaseObjectGuard guard(target);
  target->mouse(context, where, buttons);
}

bool CViewContainer::onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
                             float distance) {
  CView* target = getViewAt(where);
  if (!target) return false;
  CBaseObjectGuard guard(target);
  return target->onWheel(context, where, axis, distance);
}

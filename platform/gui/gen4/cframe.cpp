/*
 * Sits between the platform window and the view tree: platformInput turns each window event into
 * button, modifier or key values and passes it to the matching handler, and platformPaint draws
 * the views. Presses and wheel steps go to the modal view if there is one, otherwise through the
 * container. Moves go to the pressed view during a drag and to the view under the mouse otherwise.
 * The modal, focus and mouse views are plain pointers, so viewWillBeRemoved has to run before a
 * view leaves the tree. Handlers may remove views or close the frame, which is why calls into
 * views run under a CBaseObjectGuard.
 */
#include "platform/gui/gen4/cframe.h"

#include <cmath>

#include "platform/gui/editorbinding.h"

namespace {

CButtonState buttonsOf(const qrv::gui::InputEvent& e) {
  using namespace qrv::gui;
  CButtonState b = 0;
  if (e.buttons & kMouseLeft) b |= kLButton;
  if (e.buttons & kMouseMiddle) b |= kMButton;
  if (e.buttons & kMouseRight) b |= kRButton;
  if (e.modifiers & kModShift) b |= kShift;
  if (e.modifiers & kModControl) b |= kControl;
  if (e.modifiers & kModAlt) b |= kAlt;
  if (e.modifiers & kModSuper) b |= kApple;
  return b;
}

// Key events use the MODIFIER_ bits of VstKeyCode, a different set from the CButtonState flags
// that buttonsOf produces, so the two results must not be mixed.
unsigned char keyModifiersOf(const qrv::gui::InputEvent& e) {
  using namespace qrv::gui;
  unsigned m = 0;
  if (e.modifiers & kModShift) m |= MODIFIER_SHIFT;
  if (e.modifiers & kModAlt) m |= MODIFIER_ALTERNATE;
  if (e.modifiers & kModSuper) m |= MODIFIER_COMMAND;
  if (e.modifiers & kModControl) m |= MODIFIER_CONTROL;
  return static_cast<unsigned char>(m);
}

// Walks up from the candidate through its parents, so a view nested at any depth inside `view`
// counts. A null candidate gives false.
bool isSelfOrInside(const CView* candidate, const CView* view) {
  for (const CView* p = candidate; p; p = p->getParentView()) {
    if (p == view) return true;
  }
  return false;
}

// Separates held buttons from the rest of a CButtonState: `& kAnyButton` keeps the buttons, `&
// ~kAnyButton` keeps the modifiers.
constexpr CButtonState kAnyButton = kLButton | kMButton | kRButton;

}  // namespace

CFrame::CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor)
    : CViewContainer(CRect(size).originize(), this), pEditor(editor), systemWindow(systemWindow) {
  bIsAttached = true;
  qrv::gui::FrameClient& client = *this;
  // this->size is the member; the parameter of the same name still has the caller's origin.
  platform = qrv::gui::PlatformFrame::forRect(client, this->size, systemWindow);
}

CFrame::~CFrame() {
  // Views leave while this is still a frame; the container's destructor then finds none.
  removeAll(true);
  // The base destructors run after the frame's own members are gone, so they must not find a way
  // back to this frame.
  pParentFrame = nullptr;
}

void CFrame::close() {
  removeAll(true);
  platform->closeWindow();
  // Has to come last: it may drop the final reference and delete this object, so no member may be
  // touched afterwards.
  forget();
}

void CFrame::idle() { invalidateDirtyViews(); }

void CFrame::pumpEvents() {
  // An event handler may close the frame; the guard keeps the object and its platform window
  // object alive until the pump has returned.
  CBaseObjectGuard guard(this);
  platform->pumpEvents();
}

bool CFrame::setModalView(CView* view) {
  if (view && (pModalView || view->isAttached())) return false;
  // Reached with a modal view set only when `view` is null, as the check above refused the other
  // case. The false leaves the view's reference with the caller, and viewWillBeRemoved clears
  // pModalView.
  if (pModalView) removeView(pModalView, false);
  if (view) {
    if (!addView(view)) return false;
    pModalView = view;
  }
  return true;
}

void CFrame::setFocusView(CView* view) { qrv::gui::moveFocus(pFocusView, view, *platform); }

bool CFrame::getCurrentMouseLocation(CPoint& where) const { return platform->mouseLocation(where); }

// Without an editor the answer is -1, which CKnob treats as circular mode.
long CFrame::getKnobMode() const { return pEditor ? pEditor->getKnobMode() : -1; }

void CFrame::beginEdit(long index) {
  if (pEditor) pEditor->beginEdit(index);
}

void CFrame::endEdit(long index) {
  if (pEditor) pEditor->endEdit(index);
}

void CFrame::invalidRect(const CRect& rect) { platform->invalidate(rect); }

void CFrame::invalidateDirtyViews() {
  // The container goes first so that the areas of dirty views are reported before update() shows
  // them.
  CViewContainer::invalidateDirtyViews();
  platform->update();
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
  currentButtons = buttons & kAnyButton;
  if (pModalView) {
    // A press outside the modal view stops here: it reaches no other view and leaves the focus as
    // it is.
    CView* modal = pModalView;
    CBaseObjectGuard guard(modal);
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTest(where, buttons)) {
      return kMouseEventNotHandled;
    }
    // The handler takes a non-const reference, so it gets a copy and the caller's point stays
    // unchanged.
    CPoint p = where;
    const CMouseEventResult result = modal->onMouseDown(p, buttons);
    // The handler may have removed the modal view itself. Only a view that is still a child may be
    // remembered for the drag, or later moves would go to a view that has left.
    if (result == kMouseEventHandled && isChild(modal)) mouseDownView = modal;
    return result;
  }
  // A press outside the focus view ends its editing.
  if (pFocusView) {
    CPoint p = where;
    // The focus view can be nested in containers, so the frame position is converted before the
    // hit test. The focus is dropped before the press is passed on, so editing ends before the
    // pressed view reacts.
    pFocusView->frameToLocal(p);
    if (!pFocusView->hitTest(p, buttons)) setFocusView(nullptr);
  }
  return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
  // The container handles the release first, while the pressed view is still known. The mouse view
  // was not updated during the drag, so it is brought up to date afterwards, with modifiers only.
  const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
  currentButtons = 0;
  updateMouseView(where, buttons & ~kAnyButton);
  return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  currentButtons = buttons & kAnyButton;
  if (mouseDownView) return CViewContainer::onMouseMoved(where, buttons);
  // Outside a drag a move is a hover and carries only the modifiers: a control whose press
  // wanted no further events, or one a held mouse passes over, must not take the held button
  // for a drag of its own outside any edit bracket.
  const CButtonState hover = buttons & ~kAnyButton;
  updateMouseView(where, hover);
  // Enter and exit handlers have just run and may have removed the view, so pMouseView is read
  // again here rather than kept from before.
  if (!pMouseView) return kMouseEventNotHandled;
  CView* v = pMouseView;
  CBaseObjectGuard guard(v);
  CPoint p = where;
  v->frameToLocal(p);
  return v->onMouseMoved(p, hover);
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
  if (pModalView) {
    CView* modal = pModalView;
    CBaseObjectGuard guard(modal);
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTest(where, buttons)) {
      return false;
    }
    return modal->onWheel(where, axis, distance, buttons);
  }
  return CViewContainer::onWheel(where, axis, distance, buttons);
}

// Keys reach only the view the user gave the focus to, then an open modal view; never a
// control the user did not touch (the container would offer them to every view in turn).
long CFrame::onKeyDown(VstKeyCode& keyCode) {
  if (pFocusView) {
    CBaseObjectGuard guard(pFocusView);
    const long result = pFocusView->onKeyDown(keyCode);
    // A result of -1 means the key was not used, as CKnob returns for anything but the arrow keys;
    // only then does the modal view get it. pModalView is tested after this call because the focus
    // view's handler may have changed it.
    if (result != -1) return result;
  }
  if (pModalView) {
    CBaseObjectGuard guard(pModalView);
    return pModalView->onKeyDown(keyCode);
  }
  return -1;
}

long CFrame::onKeyUp(VstKeyCode& keyCode) {
  if (pFocusView) {
    CBaseObjectGuard guard(pFocusView);
    const long result = pFocusView->onKeyUp(keyCode);
    if (result != -1) return result;
  }
  if (pModalView) {
    CBaseObjectGuard guard(pModalView);
    return pModalView->onKeyUp(keyCode);
  }
  return -1;
}

void CFrame::viewWillBeRemoved(CView* view) {
  // The mouse and focus views may lie deep inside the view that leaves, so its whole subtree is
  // tested. The modal view is a direct child of the frame, so comparing the pointer is enough.
  if (isSelfOrInside(pMouseView, view)) pMouseView = nullptr;
  if (isSelfOrInside(pFocusView, view)) pFocusView = nullptr;
  if (pModalView == view) pModalView = nullptr;
}

// Finds the innermost view at a frame position. With a modal view set the search stays inside it,
// and the modal view itself is the answer where none of its children is hit. A view with the mouse
// disabled gives null, so nothing is hovered there.
CView* CFrame::mouseViewAt(const CPoint& where) const {
  CView* v = nullptr;
  if (pModalView) {
    if (!pModalView->isVisible() || !pModalView->getMouseableArea().pointInside(where)) {
      return nullptr;
    }
    auto* c = dynamic_cast<CViewContainer*>(pModalView);
    v = c ? c->getViewAt(where, true) : nullptr;
    if (!v) v = pModalView;
  } else {
    v = getViewAt(where, true);
  }
  return v && v->getMouseEnabled() ? v : nullptr;
}

void CFrame::updateMouseView(const CPoint& where, const CButtonState& buttons) {
  CView* target = mouseViewAt(where);
  if (target == pMouseView) return;
  if (CView* old = pMouseView) {
    // Cleared before the exit call, so that a handler which leads back here cannot send a second
    // exit to the same view.
    pMouseView = nullptr;
    CBaseObjectGuard guard(old);
    CPoint p = where;
    old->frameToLocal(p);
    old->onMouseExited(p, buttons);
  }
  if (target) {
    // Set before the enter call, so that viewWillBeRemoved can clear it if the handler removes the
    // view.
    pMouseView = target;
    CBaseObjectGuard guard(target);
    CPoint p = where;
    target->frameToLocal(p);
    target->onMouseEntered(p, buttons);
  }
}

void CFrame::mouseLeft(const CButtonState& buttons) {
  if (CView* old = pMouseView) {
    pMouseView = nullptr;
    CBaseObjectGuard guard(old);
    CPoint p;
    getCurrentMouseLocation(p);
    old->frameToLocal(p);
    old->onMouseExited(p, buttons);
  }
}

void CFrame::platformInput(const qrv::gui::InputEvent& e) {
  using Type = qrv::gui::InputEvent::Type;
  // A handler may drop the last outside reference to the frame; the guard keeps it alive until the
  // event is finished.
  CBaseObjectGuard guard(this);
  CButtonState buttons = buttonsOf(e);
  CPoint where = e.where;
  switch (e.type) {
    case Type::press:
      // Only a press carries the double-click flag, and any count above one sets it, so a third
      // quick click has it too.
      if (e.clickCount > 1) buttons |= kDoubleClick;
      onMouseDown(where, buttons);
      break;
    case Type::release:
      onMouseUp(where, buttons);
      break;
    case Type::move:
      onMouseMoved(where, buttons);
      break;
    case Type::wheel: {
      const CMouseWheelAxis axis = e.wheelHorizontal ? kMouseWheelAxisX : kMouseWheelAxisY;
      const float distance = e.wheelDistance;
      onWheel(where, axis, distance, buttons);
      break;
    }
    case Type::key: {
      VstKeyCode key;
      key.character = e.character;
      key.virt = e.virtualKey;
      key.modifier = keyModifiersOf(e);
      onKeyDown(key);
      break;
    }
    case Type::leave:
      mouseLeft(buttons);
      break;
  }
}

void CFrame::platformPaint(CDrawContext* context, const CRect& area) { drawRect(context, area); }

/*
 * Runs the top container over a platform window: input events come in through platformInput,
 * painting through platformPaint, and both are passed on to the views. A press runs the target's
 * `mouse` with `tracking` raised; that call may poll the mouse and call doIdleStuff, which
 * re-enters the frame for events and drawing. The modal and focus views are kept outside the
 * container's own list and take precedence for input.
 */
#include "platform/gui/gen3/cframe.h"

#include <cmath>

#include "platform/gui/editorbinding.h"
#include "platform/gui/gen3/aeffguieditor.h"

CFrame::CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor)
    : CViewContainer(CRect(size).originize(), this), pEditor(editor), systemWindow(systemWindow) {
  qrv::gui::FrameClient& client = *this;
  // `this->size` is the rectangle already moved to the origin; the bare name would be the
  // constructor's argument.
  platform = qrv::gui::PlatformFrame::forRect(client, this->size, systemWindow);
}

CFrame::~CFrame() {
  removeAll(true);
  // The constructor made the frame its own parent, so the pointer is cleared once the children are
  // gone and before the base destructors run.
  pParentFrame = nullptr;
}

void CFrame::idle() { redrawDirtyViews(); }

void CFrame::pumpEvents() {
  // Holds the frame until the events are handled, since a handler may release it.
  CBaseObjectGuard guard(this);
  platform->pumpEvents();
}

void CFrame::doIdleStuff() {
  if (pEditor) {
    pEditor->doIdleStuff();
    return;
  }
  pumpEvents();
  idle();
}

bool CFrame::setModalView(CView* view) {
  if (view && pModalView) return false;
  if (pModalView) {
    CView* old = pModalView;
    // Cleared before the view is told, so code called from removed() already finds no modal view.
    pModalView = nullptr;
    old->removed();
    // Drops the reference that the frame took over from the caller when the view was set.
    old->forget();
    invalidRect(size);
  }
  if (view) {
    pModalView = view;
    view->attached(this, this);
    view->invalid();
  }
  return true;
}

void CFrame::setFocusView(CView* view) { qrv::gui::moveFocus(pFocusView, view, *platform); }

CView* CFrame::getCurrentView() const {
  // The modal view is the answer wherever the mouse is, even outside its rectangle.
  if (pModalView) return pModalView;
  CPoint where;
  if (!getCurrentLocation(where)) return nullptr;
  return getViewAt(where);
}

bool CFrame::getCurrentLocation(CPoint& where) const { return platform->mouseLocation(where); }

long CFrame::getCurrentButtons() const {
  CPoint where;
  unsigned buttons = 0;
  unsigned modifiers = 0;
  // An unreadable mouse counts as no button held, which lets the polling loops of the controls
  // end.
  if (!platform->mouseState(where, buttons, modifiers)) return 0;
  return qrv::gui::gen3::buttonWord(buttons, modifiers);
}

bool CFrame::hasMouseInput() const { return platform->expectsInput(); }

CDrawContext* CFrame::createDrawContext() {
  auto* context = new CDrawContext(platform->image());
  context->setMouseReader(this);
  return context;
}

long CFrame::getKnobMode() const { return AEffGUIEditor::getKnobMode(); }

void CFrame::beginEdit(long index) { editBracket(index, true); }

void CFrame::endEdit(long index) { editBracket(index, false); }

void CFrame::editBracket(long index, bool begin) {
  if (!pEditor) return;
  if (begin) {
    pEditor->beginEdit(index);
  } else {
    pEditor->endEdit(index);
  }
}

void CFrame::invalidRect(const CRect& rect) { platform->invalidate(rect); }

void CFrame::redrawDirtyViews() {
  CViewContainer::redrawDirtyViews();
  // The modal view is not a child of the container, so its dirty state needs a test of its own
  // before the update.
  if (pModalView && pModalView->isDirty()) pModalView->invalid();
  platform->update();
}

void CFrame::drawRect(CDrawContext* context, const CRect& update) {
  CViewContainer::drawRect(context, update);
  if (pModalView && pModalView->getViewSize().rectOverlap(update)) {
    pModalView->drawRect(context, update);
  }
}

void CFrame::mouse(CDrawContext* context, CPoint& where, long buttons) {
  CView* target = pModalView;
  // A press outside the modal view is dropped here; it neither reaches the views below nor ends
  // the focus view's editing.
  if (target && !(target->getMouseEnabled() && target->hitTest(where))) return;
  if (!target) {
    // A press outside the focus view ends its editing.
    if (pFocusView && !pFocusView->hitTest(where)) setFocusView(nullptr);
    target = getViewAt(where);
  }
  if (!target) return;
  // The press may remove its own view, as a splash screen's does, so the target is held until its
  // call returns.
  CBaseObjectGuard guard(target);
  // A count, so that nested calls of this method keep platformInput blocked until the outermost
  // one ends.
  ++tracking;
  target->mouse(context, where, buttons);
  --tracking;
}

bool CFrame::onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
                     float distance) {
  // Unlike a press, a wheel turn goes to the modal view without a hit test.
  if (!pModalView) return CViewContainer::onWheel(context, where, axis, distance);
  CBaseObjectGuard guard(pModalView);
  return pModalView->onWheel(context, where, axis, distance);
}

long CFrame::onKeyDown(VstKeyCode& key) {
  // The focus view gets keys even while a modal view is open; -1 means that no view handled the
  // key.
  CView* target = pFocusView ? pFocusView : pModalView;
  if (!target) return -1;
  CBaseObjectGuard guard(target);
  return target->onKeyDown(key);
}

void CFrame::viewWillBeRemoved(CView* view) {
  if (pFocusView == view) pFocusView = nullptr;
}

void CFrame::platformInput(const qrv::gui::InputEvent& e) {
  using Type = qrv::gui::InputEvent::Type;
  // While a view tracks the mouse the events only move the state it polls.
  if (tracking > 0) return;
  CBaseObjectGuard guard(this);
  CDrawContext* context = nullptr;
  CPoint where = e.where;
  switch (e.type) {
    // Releases and moves are not dispatched: a tracking view learns of them by polling the
    // context.
    case Type::press:
      context = createDrawContext();
      mouse(context, where, qrv::gui::gen3::buttonWord(e.buttons, e.modifiers));
      break;
    case Type::wheel:
      context = createDrawContext();
      onWheel(context, where, e.wheelHorizontal ? kMouseWheelAxisX : kMouseWheelAxisY,
              e.wheelDistance);
      break;
    case Type::key: {
      VstKeyCode key;
      key.character = e.character;
      key.virt = e.virtualKey;
      onKeyDown(key);
      break;
    }
    default:
      break;
  }
  if (context) context->forget();
}

void CFrame::platformPaint(CDrawContext* context, const CRect& area) {
  context->setMouseReader(this);
  drawRect(context, area);
}

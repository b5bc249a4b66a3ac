/*
 * Puts one modal view in front of the toolkit frame's own handling: input goes to that view if
 * there is one, otherwise to the base class, and drawing paints it last. The slot is a plain
 * pointer, so whoever fills it must call closeModal before the view is destroyed.
 */
#include "editor/widgets/myframe.h"

MyFrame::MyFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor)
    : CFrame(size, parentWindow, editor) {}

MyFrame::~MyFrame() = default;

void MyFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (!context || updateRect.getWidth() <= 0 || updateRect.getHeight() <= 0) return;
  CBaseObjectGuard contextGuard(context);
  CRect oldClip;
  context->getClipRect(oldClip);
  // Narrows the clip and never widens it: an update from 0 to 100 under an old clip from 50 to 200
  // leaves 50 to 100.
  CRect clip = updateRect;
  clip.bound(oldClip);
  context->setClipRect(clip);
  CViewContainer::drawRect(context, updateRect);
  if (modal && modal->getViewSize().rectOverlap(updateRect)) {
    modal->drawRect(context, updateRect);
  }
  context->setClipRect(oldClip);
}

CMouseEventResult MyFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // The local copy matters too, since the handler may empty the slot through closeModal while it
  // runs.
  if (CView* view = modal) {
    // Only for the call: the view may release itself.
    CBaseObjectGuard guard(view);
    return view->onMouseDown(where, buttons);
  }
  return CFrame::onMouseDown(where, buttons);
}

CMouseEventResult MyFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (CView* view = modal) {
    CBaseObjectGuard guard(view);
    return view->onMouseUp(where, buttons);
  }
  return CFrame::onMouseUp(where, buttons);
}

CMouseEventResult MyFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (CView* view = modal) {
    CBaseObjectGuard guard(view);
    return view->onMouseMoved(where, buttons);
  }
  return CFrame::onMouseMoved(where, buttons);
}

bool MyFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                      const CButtonState& buttons) {
  if (CView* view = modal) {
    CBaseObjectGuard guard(view);
    return view->onWheel(where, axis, distance, buttons);
  }
  return CFrame::onWheel(where, axis, distance, buttons);
}

void MyFrame::idle() {
  // The modal view is no child: only a whole redraw brings its changes to the screen.
  if (modal) setDirty(true);
  invalidateDirtyViews();
}

CView* MyFrame::getModal() { return modal; }

// Replaces a former view without releasing it.
void MyFrame::makeModal(CView* view) { modal = view; }

void MyFrame::closeModal() {
  modal = nullptr;
  // With the slot empty, idle no longer forces a redraw, so the area the view covered must be
  // invalidated here.
  invalid();
}

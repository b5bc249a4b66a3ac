// Views of the 3.x generation: a rectangle that draws itself and takes a whole mouse gesture
// in one `mouse` call, polling the drawing context for the buttons and the pointer until the
// gesture ends. Views are reference counted; the container a view is added to owns it.
#pragma once

#include <vector>

#include "platform/gui/baseobject.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/color.h"
#include "platform/gui/drawcontext.h"
#include "platform/gui/gen3/buttons.h"
#include "platform/gui/gen4/vstkeycode.h"
#include "platform/gui/geometry.h"

class CFrame;

class CView : public CBaseObject {
 public:
  explicit CView(const CRect& size);
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;
  ~CView() override;

  // The base draws the background bitmap and marks the view clean.
  virtual void draw(CDrawContext* context);
  virtual void drawRect(CDrawContext* context, const CRect& /*update*/) { draw(context); }
  virtual void setDirty(bool state = true) { dirty = state; }
  virtual bool isDirty() const { return dirty; }
  // Asks for the view's area to be drawn at the next idle.
  virtual void invalid();

  // A press at `where` (the view's parent coordinates). buttons -1: read them from the context.
  virtual void mouse(CDrawContext* /*context*/, CPoint& /*where*/, long /*buttons*/ = -1) {}
  virtual bool onWheel(CDrawContext* /*context*/, const CPoint& /*where*/, float /*distance*/) {
    return false;
  }
  // The vertical axis goes to the three-argument form.
  virtual bool onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
                       float distance);
  // 1 when used, -1 when not.
  virtual long onKeyDown(VstKeyCode& /*key*/) { return -1; }
  virtual void takeFocus() {}
  virtual void looseFocus() {}
  virtual bool hitTest(const CPoint& where) const { return mouseableArea.pointInside(where); }

  virtual void setViewSize(const CRect& rect);
  const CRect& getViewSize() const { return size; }
  CRect& getViewSize(CRect& rect) const { return rect = size; }
  CCoord getWidth() const { return size.getWidth(); }
  CCoord getHeight() const { return size.getHeight(); }
  void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
  const CRect& getMouseableArea() const { return mouseableArea; }
  void setMouseEnabled(bool state) { mouseEnabled = state; }
  bool getMouseEnabled() const { return mouseEnabled; }
  void setTransparency(bool state) { transparent = state; }
  bool getTransparency() const { return transparent; }
  // Takes a reference to the bitmap and drops the one to the previous bitmap.
  void setBackground(CBitmap* background);
  CBitmap* getBackground() const { return pBackground; }

  virtual void attached(CView* parent, CFrame* frame);
  virtual void removed();
  CView* getParentView() const { return pParentView; }
  CFrame* getFrame() const { return pParentFrame; }

  QRV_TYPE_METHODS(CView, CBaseObject)

 protected:
  bool mouseEnabled = true;
  bool transparent = false;
  bool dirty = false;
  CRect size;
  CRect mouseableArea;
  CBitmap* pBackground = nullptr;
  CView* pParentView = nullptr;
  CFrame* pParentFrame = nullptr;
};

// A view of views, drawn in the order they were added (the last on top); a press goes to the
// topmost child under the mouse. Children keep frame coordinates: nothing here nests containers
// at an offset.
class CViewContainer : public CView {
 public:
  CViewContainer(const CRect& size, CFrame* frame, CBitmap* background = nullptr);
  ~CViewContainer() override;

  // Takes over the view's reference.
  virtual bool addView(CView* view);
  // withForget: drop the container's reference (which deletes a view nobody else holds).
  virtual bool removeView(CView* view, bool withForget = true);
  virtual void removeAll(bool withForget = true);
  bool isChild(const CView* view) const;
  long getNbViews() const { return static_cast<long>(children.size()); }
  CView* getView(long index) const;
  // The topmost child that takes the mouse at `where` (this container's coordinates).
  CView* getViewAt(const CPoint& where) const;

  void setBackgroundColor(const CColor& color) { backgroundColor = color; }
  CColor getBackgroundColor() const { return backgroundColor; }

  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& update) override;
  bool isDirty() const override;
  // Asks for the area of every dirty child to be drawn.
  virtual void redrawDirtyViews();
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  using CView::onWheel;
  bool onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
               float distance) override;

  QRV_TYPE_METHODS(CViewContainer, CView)

 protected:
  std::vector<CView*> children;
  CColor backgroundColor = kBlackCColor;
};

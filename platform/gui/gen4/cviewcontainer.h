// A view holding views: draws its background and then its children in the order they were
// added (the last on top), and routes mouse, wheel and keys to the topmost child under the
// mouse. Children's rectangles are in the container's own coordinates.
#pragma once

#include <vector>

#include "platform/gui/color.h"
#include "platform/gui/gen4/cview.h"

class CViewContainer : public CView {
 public:
  CViewContainer(const CRect& size, CFrame* frame = nullptr, CBitmap* background = nullptr);
  CViewContainer(const CViewContainer&) = delete;
  ~CViewContainer() override;

  // Takes over the view's reference.
  virtual bool addView(CView* view);
  virtual bool addView(CView* view, CView* before);
  // withForget: drop the reference the container held (which deletes a view nobody else holds).
  virtual bool removeView(CView* view, const bool& withForget = true);
  virtual bool removeAll(const bool& withForget = true);
  bool isChild(CView* view) const;
  long getNbViews() const { return static_cast<long>(children.size()); }
  CView* getView(long index) const;
  virtual bool changeViewZOrder(CView* view, long newIndex);
  // The topmost visible child whose mouseable area holds `where` (this container's parent
  // coordinates); with deep, the innermost view inside child containers.
  virtual CView* getViewAt(const CPoint& where, bool deep = false) const;

  virtual void setBackgroundColor(const CColor& color);
  CColor getBackgroundColor() const { return backgroundColor; }
  virtual void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
  const CPoint& getBackgroundOffset() const { return backgroundOffset; }

  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
  // Asks for the area of every dirty view to be drawn.
  virtual void invalidateDirtyViews();
  bool isDirty() const override;
  void invalidRect(const CRect& rect) override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  using CView::onWheel;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;
  long onKeyUp(VstKeyCode& keyCode) override;

  bool attached(CView* parent) override;
  bool removed(CView* parent) override;

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CViewContainer") == 0 || CView::isTypeOf(s);
  }
  const char* getClassName() const override { return "CViewContainer"; }
  // Containers are not copied.
  CView* newCopy() const override { return nullptr; }

 protected:
  CPoint toChild(const CPoint& where) const { return where - size.getTopLeft(); }

  std::vector<CView*> children;
  CColor backgroundColor = kBlackCColor;
  CPoint backgroundOffset;
  CView* mouseDownView = nullptr;
};

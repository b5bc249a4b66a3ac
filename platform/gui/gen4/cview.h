// The view: a rectangle of the frame that draws itself and answers mouse, wheel and keys.
// Views are reference counted; a container that a view is added to owns the view's first
// reference and forgets it when the view is removed.
#pragma once

#include <atomic>

#include "platform/gui/baseobject.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/drawcontext.h"
#include "platform/gui/gen4/buttonstate.h"
#include "platform/gui/gen4/vstkeycode.h"
#include "platform/gui/geometry.h"

class CFrame;
class VSTGUIEditorInterface;

// Type query, class name and copy of a view class; the class needs a copy constructor.
#define CLASS_METHODS(name, parent)                           \
  bool isTypeOf(const char* s) const override {               \
    return std::strcmp(s, #name) == 0 || parent::isTypeOf(s); \
  }                                                           \
  const char* getClassName() const override { return #name; } \
  CView* newCopy() const override { return new name(*this); }

class CView : public CBaseObject {
 public:
  explicit CView(const CRect& size);
  // A copy has the same settings, is not attached and holds its own background reference.
  CView(const CView& other);
  CView& operator=(const CView&) = delete;
  ~CView() override;

  // Drawing. The base draws the background bitmap into the view and marks the view clean.
  virtual void draw(CDrawContext* context);
  virtual void drawRect(CDrawContext* context, const CRect& updateRect);
  virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }
  virtual void setDirty(bool state = true) { bDirty.store(state, std::memory_order_relaxed); }
  virtual bool isDirty() const { return bDirty.load(std::memory_order_relaxed); }
  // Marks the view clean and asks for its area to be drawn at the next idle.
  virtual void invalid();
  // `rect` in the coordinates of the view's parent (those of its size).
  virtual void invalidRect(const CRect& rect);

  // Mouse, with points in the coordinates of the view's parent.
  virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
  virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
  // The vertical axis goes to the three-argument form.
  virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                       const CButtonState& buttons);
  virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);

  // Keys: 1 when used, -1 when not.
  virtual long onKeyDown(VstKeyCode& keyCode);
  virtual long onKeyUp(VstKeyCode& keyCode);
  virtual void takeFocus() {}
  virtual void looseFocus() {}
  void setWantsFocus(bool state) { bWantsFocus = state; }
  bool wantsFocus() const { return bWantsFocus; }

  virtual void setViewSize(const CRect& rect, bool invalidate = true);
  const CRect& getViewSize() const { return size; }
  CRect& getViewSize(CRect& rect) const { return rect = size; }
  CCoord getWidth() const { return size.getWidth(); }
  CCoord getHeight() const { return size.getHeight(); }
  virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
  const CRect& getMouseableArea() const { return mouseableArea; }
  CRect& getMouseableArea(CRect& rect) const { return rect = mouseableArea; }
  virtual void setMouseEnabled(bool state) { bMouseEnabled = state; }
  bool getMouseEnabled() const { return bMouseEnabled; }
  virtual void setVisible(bool state);
  bool isVisible() const { return bVisible; }
  // A transparent view lets presses it does not handle through to the views below.
  virtual void setTransparency(bool state) { bTransparencyEnabled = state; }
  bool getTransparency() const { return bTransparencyEnabled; }
  // Takes a reference to the bitmap and drops the one to the previous bitmap.
  virtual void setBackground(CBitmap* background);
  CBitmap* getBackground() const { return pBackground; }

  virtual bool attached(CView* parent);
  virtual bool removed(CView* parent);
  bool isAttached() const { return bIsAttached; }
  CView* getParentView() const { return pParentView; }
  CFrame* getFrame() const { return pParentFrame; }
  VSTGUIEditorInterface* getEditor() const;
  // Between the view's parent coordinates and the frame's.
  CPoint& localToFrame(CPoint& point) const;
  CPoint& frameToLocal(CPoint& point) const;

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CView") == 0 || CBaseObject::isTypeOf(s);
  }
  const char* getClassName() const override { return "CView"; }
  virtual CView* newCopy() const { return new CView(*this); }

 protected:
  CRect size;
  CRect mouseableArea;
  CFrame* pParentFrame = nullptr;
  CView* pParentView = nullptr;
  CBitmap* pBackground = nullptr;
  bool bMouseEnabled = true;
  bool bTransparencyEnabled = false;
  bool bWantsFocus = false;
  bool bVisible = true;
  bool bIsAttached = false;
  std::atomic<bool> bDirty{false};
};

// The editor's frame: the toolkit frame with a modal slot of its own. While a view is in that
// slot it receives every press, release, move and wheel turn that reaches the frame (in frame
// coordinates, wherever they fall), is drawn over the children, and every idle call redraws
// the whole frame. The frame holds no reference to that view.
#pragma once

#include "platform/gui/gen4/cframe.h"

class MyFrame : public CFrame {
 public:
  MyFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor);
  ~MyFrame() override;

  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  using CFrame::onWheel;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  void idle() override;

  virtual CView* getModal();
  // Redraws nothing by itself; the next idle call does.
  void makeModal(CView* view);
  // Empties the slot and redraws the whole frame.
  void closeModal();

 protected:
  CView* modal = nullptr;
};

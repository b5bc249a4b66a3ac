// The frame: the top container, shown as a child window of the host's window (or offscreen
// when there is none). It receives the input, keeps the modal view, the focus view and the
// view under the mouse, and draws what became invalid when its idle runs.
#pragma once

#include <memory>

#include "platform/gui/gen4/cviewcontainer.h"
#include "platform/gui/gen4/vstguieditorinterface.h"
#include "platform/gui/platformframe.h"

class CFrame : public CViewContainer, private qrv::gui::FrameClient {
 public:
  // systemWindow: the host's parent window (an X11 window id), nullptr for an offscreen frame.
  CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor);
  ~CFrame() override;

  // Removes and releases every view, closes the window, and drops the frame's reference.
  virtual void close();
  // Draws what is dirty or invalid.
  virtual void idle();
  // Window-system events: mouse, wheel and keys to the views, exposed areas shown again.
  void pumpEvents();

  // While set, presses only reach this view (inside it); the view is added as the topmost
  // child. Fails while another modal view is set or when the view is attached elsewhere.
  bool setModalView(CView* view);
  CView* getModalView() const { return pModalView; }
  void setFocusView(CView* view);
  CView* getFocusView() const { return pFocusView; }
  bool getCurrentMouseLocation(CPoint& where) const;
  CButtonState getCurrentMouseButtons() const { return currentButtons; }

  VSTGUIEditorInterface* getEditor() const { return pEditor; }
  // The editor is going away: nothing reaches it any more.
  void forgetEditor() { pEditor = nullptr; }
  long getKnobMode() const;
  void beginEdit(long index);
  void endEdit(long index);
  void* getSystemWindow() const { return systemWindow; }

  void invalidRect(const CRect& rect) override;
  void invalidateDirtyViews() override;

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  using CViewContainer::onWheel;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;
  long onKeyUp(VstKeyCode& keyCode) override;

  // Called by containers of this frame before a view leaves them.
  void viewWillBeRemoved(CView* view);

  // The window-system side: image, pointer, input entry for scripted tests.
  qrv::gui::PlatformFrame& platformFrame() { return *platform; }

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CFrame") == 0 || CViewContainer::isTypeOf(s);
  }
  const char* getClassName() const override { return "CFrame"; }

 private:
  void platformInput(const qrv::gui::InputEvent& event) override;
  void platformPaint(CDrawContext* context, const CRect& area) override;
  // The view under the mouse gets enter and exit events as the mouse moves.
  void updateMouseView(const CPoint& where, const CButtonState& buttons);
  void mouseLeft(const CButtonState& buttons);
  CView* mouseViewAt(const CPoint& where) const;

  VSTGUIEditorInterface* pEditor;
  void* systemWindow;
  std::unique_ptr<qrv::gui::PlatformFrame> platform;
  CView* pModalView = nullptr;
  CView* pFocusView = nullptr;
  CView* pMouseView = nullptr;
  CButtonState currentButtons = 0;
};

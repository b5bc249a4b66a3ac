// The frame of the 3.x generation: the top container, shown as a child window of the host's
// window (or offscreen). A press goes to one view's `mouse`, which may hold the interface
// thread until the release while `doIdleStuff` keeps events, timers, drawing and the host
// going; meanwhile further presses reach no view.
#pragma once

#include <memory>

#include "platform/gui/gen3/cview.h"
#include "platform/gui/platformframe.h"

class AEffGUIEditor;

class CFrame : public CViewContainer, private qrv::gui::FrameClient, private qrv::gui::MouseReader {
 public:
  // systemWindow: the host's window (an X11 window id), nullptr for an offscreen frame.
  CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor);
  ~CFrame() override;

  // Draws what is dirty or invalid.
  virtual void idle();
  // Window-system events (and a test's next scheduled step).
  void pumpEvents();
  // The editor's doIdleStuff; without an editor the frame's own events and drawing.
  void doIdleStuff();
  // True while a view's mouse call runs.
  bool isTracking() const { return tracking > 0; }

  // While set, presses and wheel turns reach only this view; it is drawn on top.
  bool setModalView(CView* view);
  CView* getModalView() const { return pModalView; }
  void setFocusView(CView* view);
  CView* getFocusView() const { return pFocusView; }
  // The modal view, else the view under the mouse; nullptr for none.
  CView* getCurrentView() const;
  bool getCurrentLocation(CPoint& where) const;
  long getCurrentButtons() const;
  // False once no more mouse input can come (the window is gone; offscreen, the script ended).
  bool hasMouseInput() const;
  // A context on the frame's image that reads this frame's mouse; the caller forgets it.
  CDrawContext* createDrawContext();

  AEffGUIEditor* getEditor() const { return pEditor; }
  void forgetEditor() { pEditor = nullptr; }
  void* getSystemWindow() const { return systemWindow; }
  long getKnobMode() const;
  void beginEdit(long index);
  void endEdit(long index);

  void invalidRect(const CRect& rect);
  void redrawDirtyViews() override;
  void drawRect(CDrawContext* context, const CRect& update) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  using CViewContainer::onWheel;
  bool onWheel(CDrawContext* context, const CPoint& where, CMouseWheelAxis axis,
               float distance) override;
  long onKeyDown(VstKeyCode& key) override;

  // Called by the container before a view leaves it.
  void viewWillBeRemoved(CView* view);
  qrv::gui::PlatformFrame& platformFrame() { return *platform; }

  QRV_TYPE_METHODS(CFrame, CViewContainer)

 private:
  void editBracket(long index, bool begin);
  void platformInput(const qrv::gui::InputEvent& event) override;
  void platformPaint(CDrawContext* context, const CRect& area) override;
  long currentMouseButtons() override { return getCurrentButtons(); }
  bool currentMouseLocation(CPoint& where) override { return getCurrentLocation(where); }

  AEffGUIEditor* pEditor;
  void* systemWindow;
  std::unique_ptr<qrv::gui::PlatformFrame> platform;
  CView* pModalView = nullptr;
  CView* pFocusView = nullptr;
  int tracking = 0;
};

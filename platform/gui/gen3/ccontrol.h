// Controls of the 3.x generation: a view with a value between a minimum and a maximum, a tag,
// and a listener that hears of changes with the drawing context of the gesture. The control
// counts as dirty while its value differs from the one last drawn.
#pragma once

#include "platform/gui/controlrange.h"
#include "platform/gui/gen3/cview.h"

class CControl;

class CControlListener {
 public:
  virtual ~CControlListener() = default;
  virtual void valueChanged(CDrawContext* context, CControl* control) = 0;
  // A press with a modifier; non-zero keeps the control from handling it.
  virtual long controlModifierClicked(CDrawContext* /*context*/, CControl* /*control*/,
                                      long /*button*/) {
    return 0;
  }
};

class CControl : public CView, public qrv::gui::ControlRange {
 public:
  CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0,
           CBitmap* background = nullptr);
  ~CControl() override;

  // Stored as given; bounceValue keeps it within the minimum and maximum.
  virtual void setValue(float v) { value = v; }
  virtual float getValue() const { return value; }
  virtual void bounceValue();

  void setTag(long t) { tag = t; }
  long getTag() const { return tag; }
  void setListener(CControlListener* l) { listener = l; }
  CControlListener* getListener() const { return listener; }
  void setOffset(const CPoint& o) { offset = o; }
  const CPoint& getOffset() const { return offset; }

  // Tells the listener, when there is one.
  virtual void valueChanged(CDrawContext* context);
  // The edit bracket of the gesture, through the frame to the host.
  virtual void beginEdit();
  virtual void endEdit();

  void setDirty(bool state = true) override;
  bool isDirty() const override;

  QRV_TYPE_METHODS(CControl, CView)

 protected:
  // The button word given to mouse, or the context's current one for -1.
  static long buttonsOf(CDrawContext* context, long given);
  // One turn of a polling loop: the toolkit's idle work (events, timers, drawing, host).
  void doIdleStuff();
  // Exactly the left button with Command: the value becomes the default and the listener hears
  // of it when that changed it. True when it did.
  bool checkDefaultValue(CDrawContext* context, long buttons);
  // A press with a modifier that the listener takes for itself.
  bool modifierClickTaken(CDrawContext* context, long buttons);

  CControlListener* listener;
  long tag;
  float value = 0.f;
  float oldValue = 1.f;  // the value last drawn
  CPoint offset;
};

// The preset panel's own controls. Each draws one picture of a vertical strip in its bitmap,
// shows a hover state, acts when the button goes down and reports without edit brackets.
#pragma once

#include "platform/gui/gen4/ckickbutton.h"
#include "platform/gui/gen4/conoffbutton.h"
#include "platform/gui/gen4/crockerswitch.h"

// A push button: 1.0 on a left press. Double-click-only: only the second and later clicks of a
// multiple click act, sending 0.5 instead with Command (kControl) held.
// Frames: 0 normal, 1 hovered, 2 pressed.
class CPSKickButton : public CKickButton {
 public:
  CPSKickButton(const CRect& size, CControlListener* listener, long tag, long heightOfOneImage,
                CBitmap* background, CPoint& offset, bool doubleClickOnly);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  bool isHovered() const { return hover; }
  bool isPressed() const { return pressed; }
  bool isDoubleClickOnly() const { return doubleClickOnly; }

  CLASS_METHODS(CPSKickButton, CKickButton)

 private:
  bool hover = false;
  bool doubleClickOnly;
  bool pressed = false;
};

// The load and save buttons: 0.5 for the right button alone with no modifier, else 1.0, sent
// on the press; the value is 0 again right after. Frames: 0 normal, 1 hovered, 2 value not 0.
class CSaveLoadButton : public CKickButton {
 public:
  CSaveLoadButton(CRect size, CControlListener* listener, long tag, long heightOfOneImage,
                  CBitmap* background, CPoint& offset);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  bool isHovered() const { return hover; }

  CLASS_METHODS(CSaveLoadButton, CKickButton)

 private:
  bool hover = false;
};

// The learn and forget toggles: a left press toggles 0 and 1 and reports.
// Frames (a third of the bitmap height each): 0 off, 1 off and hovered, 2 on.
class CPSOnOffButton : public COnOffButton {
 public:
  CPSOnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  bool isHovered() const { return hover; }

  CLASS_METHODS(CPSOnOffButton, COnOffButton)

 private:
  bool hover = false;
};

// The previous/next rocker: a left press sends -1 in the left half, +1 from the middle column
// on; the release only returns to 0. Frames: 0 idle, 1 hover left, 2 hover right, 3 pressed
// left, 4 pressed right.
class CPSRockerSwitch : public CRockerSwitch {
 public:
  CPSRockerSwitch(const CRect& size, CControlListener* listener, long tag, long heightOfOneImage,
                  CBitmap* background, CPoint& offset, int style);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  // -1 left, 0 none, +1 right.
  int getHoveredHalf() const { return hoveredHalf; }

  CLASS_METHODS(CPSRockerSwitch, CRockerSwitch)

 private:
  int halfAt(const CPoint& where) const;

  int hoveredHalf = 0;
};

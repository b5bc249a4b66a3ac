// The 32-bit preset bar's controls. They draw their frame from the value alone (the bar's idle
// writes the hover values); the buttons and the rocker hold the mouse until it is released.
#pragma once

#include "platform/gui/gen3/vstgui.h"

// What the bar's controls report to; the typed buttons call its file operations themselves.
class CPresetSystemListener : public CControlListener {
 public:
  void valueChanged(CDrawContext* context, CControl* control) override = 0;
  virtual void loadBank(void* window) = 0;
  virtual void saveBank(void* window) = 0;
  virtual void defaultBank(void* window) = 0;
  virtual void loadPreset(void* window) = 0;
  virtual void savePreset(void* window) = 0;
  virtual void loadMidi(void* window) = 0;
  virtual void saveMidi(void* window) = 0;
  virtual void resetDefaultBank() = 0;
};

// Value 0 normal, 0.34 hover, 0.67 while pressed; reports at the press.
class CPSKickButton : public CKickButton {
 public:
  CPSKickButton(const CRect& size, CControlListener* listener, long tag, long heightOfOneImage,
                CBitmap* background, CPoint& offset);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
};

// A kick button that calls the bar's file operation of its type (0 to 6) instead of reporting.
class CSaveLoadButton : public CPSKickButton {
 public:
  CSaveLoadButton(CRect size, CPresetSystemListener* listener, long tag, long heightOfOneImage,
                  CBitmap* background, CPoint& offset, long type);
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
  long getType() const { return type; }

 private:
  void callOperation(long buttons);

  CPresetSystemListener* presetListener;
  long type;
};

// A toggle of three frames: 0 off, 0.34 hover, 2/3 on.
class CPSOnOffButton : public COnOffButton {
 public:
  CPSOnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
};

// Five frames: idle, hover left (-0.5), hover right (+0.5), pressed left (-1), pressed right
// (+1); outside its rectangle during a press it goes back to the value it had at the press.
class CPSRockerSwitch : public CRockerSwitch {
 public:
  CPSRockerSwitch(const CRect& size, CControlListener* listener, long tag, long heightOfOneImage,
                  CBitmap* background, CPoint& offset, int style);
  void draw(CDrawContext* context) override;
  void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
};

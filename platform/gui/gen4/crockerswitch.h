// A rocker: -1 while one half is held, +1 for the other half, 0 at rest (the value runs from
// -1 to 1). A wheel step rocks it too: up gives -1, down +1, inside one edit bracket that
// ends, with the value back at 0, 200 ms after the last step.
#pragma once

#include "platform/gui/gen4/ccontrol.h"
#include "platform/gui/runloop.h"

enum { kHorizontal = 1 << 0, kVertical = 1 << 1 };

class CRockerSwitch : public CControl, public IMultiBitmapControl {
 public:
  CRockerSwitch(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0), const long style = kHorizontal);
  CRockerSwitch(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0),
                const long style = kHorizontal);
  CRockerSwitch(const CRockerSwitch& other);
  ~CRockerSwitch() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  using CControl::onWheel;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  bool removed(CView* parent) override;

  long getStyle() const { return style; }

  static constexpr std::uint32_t kWheelResetMs = 200;

  CLASS_METHODS(CRockerSwitch, CControl)

 protected:
  void endWheelEdit(bool report);

  CPoint offset;
  long style;
  qrv::gui::RepeatingTimer wheelReset;
  bool wheelEditing = false;
};

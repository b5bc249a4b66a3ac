/*
 * Shows one half of a two-image picture and, on a left press, moves the value to the other step;
 * drawing and toggling read the step with the same call, so they agree.
 */
#include "editor/widgets/qrvonoffbutton.h"

#include "util/stepped.h"

QRVOnOffButton::QRVOnOffButton(const CRect& size, CControlListener* listener, long tag,
                               CBitmap* background)
    : COnOffButton(size, listener, tag, background, 0) {}

QRVOnOffButton::~QRVOnOffButton() = default;

void QRVOnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    // Half the height is cut to a whole pixel: for a picture 51 high the lower image starts at 25.
    const CCoord top = qrv::float2long(value, 2) == 0
                           ? 0
                           : static_cast<CCoord>(static_cast<long>(pBackground->getHeight() * 0.5));
    pBackground->draw(context, size, CPoint(0, top), 1.f);
  }
  setDirty(false);
}

CMouseEventResult QRVOnOffButton::onMouseDown(CPoint& /*where*/, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  beginEdit();
  value = qrv::float2long(value, 2) == 0 ? 0.75f : 0.25f;
  if (listener) valueChanged();
  endEdit();
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

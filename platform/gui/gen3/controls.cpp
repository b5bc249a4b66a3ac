/*
 * Draws bitmap controls from their values and turns mouse gestures into values. A tracking `mouse`
 * opens the edit bracket, then repeats: read the position, compute the value, report it if dirty,
 * and call doIdleStuff. That idle call lets events arrive and the control redraw; the redraw's
 * setDirty(false) records the value, so a mouse at rest causes no further reports. The bracket
 * closes once the left button is seen released.
 */
#include "platform/gui/gen3/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/gen3/aeffguieditor.h"
#include "platform/gui/gen4/filmstrip.h"
#include "platform/gui/knobgeometry.h"

namespace {

// The value's place in its range as a fraction. An empty range gives 0 instead of a division by
// zero, and a reversed one works too: minimum 1, maximum 0 and value 0.25 give 0.75.
float normalizedOf(const CControl& c) {
  const float range = c.getMax() - c.getMin();
  return range == 0.f ? 0.f : (c.getValue() - c.getMin()) / range;
}

bool leftHeld(CDrawContext* context) { return (context->getMouseButtons() & kLButton) != 0; }

}  // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
             CBitmap* handle, const CPoint& offset)
    : CControl(size, listener, tag, background), pHandle(handle) {
  setOffset(offset);
  // The knob holds its own reference to the handle, given back in the destructor.
  if (pHandle) pHandle->remember();
}

CKnob::~CKnob() {
  if (pHandle) pHandle->forget();
}

void CKnob::draw(CDrawContext* context) {
  if (pBackground) pBackground->draw(context, size, offset);
  if (pHandle) {
    CPoint centre(size.getWidth() / 2, size.getHeight() / 2);
    // The angle falls as the value rises, so the handle turns clockwise: with the default angles,
    // 0 lies at 225 degrees, the middle at 225 - 135 = 90 (straight up) and the maximum at -45.
    const double a = (startAngle - normalizedOf(*this) * rangeAngle) * M_PI / 180;
    // Half the handle's width is taken off so that it stays inside the knob. In a 40 by 40 knob a
    // 6 by 6 handle circles at radius 20 - 3 = 17, and at the middle value its top-left corner is
    // at (17, 0).
    const CCoord r = std::min(size.getWidth(), size.getHeight()) / 2 - pHandle->getWidth() / 2;
    const CPoint at(size.left + centre.x + std::cos(a) * r - pHandle->getWidth() / 2,
                    size.top + centre.y - std::sin(a) * r - pHandle->getHeight() / 2);
    pHandle->draw(context,
                  CRect(at.x, at.y, at.x + pHandle->getWidth(), at.y + pHandle->getHeight()));
  }
  setDirty(false);
}

float CKnob::valueFromPoint(CPoint& where) const {
  const CPoint centre(size.getWidth() / 2, size.getHeight() / 2);
  return vmin + qrv::gui::knobValueAt(centre, where, startAngle, rangeAngle) * (vmax - vmin);
}

void CKnob::mouse(CDrawContext* context, CPoint& where, long buttons) {
  if (!mouseEnabled) return;
  // Resolved before the bit tests, because -1 has each bit set and would look like all the buttons
  // and modifiers at once.
  buttons = buttonsOf(context, buttons);
  // The listener is asked before the default-value test, so it can claim a Command-click for
  // itself.
  if (!(buttons & kLButton) || modifierClickTaken(context, buttons)) return;
  if (checkDefaultValue(context, buttons)) return;
  // The inequality works as an exclusive or: Alt turns linear mode into angle mode and the other
  // modes into linear.
  const bool linear = (AEffGUIEditor::getKnobMode() == kLinearMode) != ((buttons & kAlt) != 0);
  // For a range of 0 to 1 a pixel is worth 0.005; with Shift and the zoom factor of 1.5 the range
  // takes 300 pixels, about 0.0033 each.
  const float step = (vmax - vmin) / (200.f * ((buttons & kShift) ? zoomFactor : 1.f));
  // Linear drags are measured from the press, so rounding does not add up. A pointer 50 pixels
  // beyond the end of the range has to come back those 50 before the value moves.
  const float start = value;
  const CPoint first = where;
  beginEdit();
  while (leftHeld(context)) {
    CPoint p;
    context->getMouseLocation(p);
    if (linear) {
      // Screen y grows downwards, hence the swapped order. Moving 30 up and 10 left counts as 20
      // pixels, a tenth of the range without Shift.
      value = start + static_cast<float>((first.y - p.y) + (p.x - first.x)) * step;
    } else {
      // The mouse is read in the frame's coordinates, while valueFromPoint expects them relative
      // to the knob.
      CPoint relative = p - size.getTopLeft();
      value = valueFromPoint(relative);
    }
    bounceValue();
    if (isDirty()) valueChanged(context);
    doIdleStuff();
  }
  endEdit();
}

bool CKnob::onWheel(CDrawContext* context, const CPoint& /*where*/, float distance) {
  if (!mouseEnabled) return false;
  const bool fine = context && (context->getMouseButtons() & kShift);
  value += distance * wheelInc * (fine ? 0.1f : 1.f);
  bounceValue();
  if (isDirty()) {
    // A wheel turn has no press and release, so each change gets a complete edit bracket of its
    // own.
    beginEdit();
    valueChanged(context);
    endEdit();
  }
  // Also true when the value was already at its limit, so the turn still counts as handled.
  return true;
}

// Passes no handle to CKnob: the images of the strip show the position themselves.
CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset),
      CMultiImage(subPixmaps, heightOfOneImage) {}

void CAnimKnob::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset,
                           qrv::gui::stripFrameFor(normalizedOf(*this), subPixmaps),
                           heightOfOneImage);
  setDirty(false);
}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), heightOfOneImage(heightOfOneImage) {
  setOffset(offset);
}

void CKickButton::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset, value == vmax ? 1 : 0,
                           heightOfOneImage);
  setDirty(false);
}

void CKickButton::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  if (!mouseEnabled || !(buttonsOf(context, buttons) & kLButton)) return;
  beginEdit();
  // The body runs before the button is tested, so a click already released at the first poll is
  // still reported.
  do {
    CPoint p;
    context->getMouseLocation(p);
    value = size.pointInside(p) ? vmax : vmin;
    if (isDirty()) valueChanged(context);
    doIdleStuff();
  } while (leftHeld(context));
  // A release inside reports the minimum here; if the pointer had left the button, the loop has
  // already set it.
  if (value != vmin) {
    value = vmin;
    valueChanged(context);
  }
  endEdit();
}

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, long tag,
                           CBitmap* background, long style)
    : CControl(size, listener, tag, background), style(style) {}

void COnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    // Rounded down for odd heights: a bitmap 41 high has its second image start at 20.
    const CCoord half = std::floor(pBackground->getHeight() / 2);
    pBackground->draw(context, size, CPoint(0, value == vmax ? half : 0));
  }
  setDirty(false);
}

void COnOffButton::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  if (!mouseEnabled || !(buttonsOf(context, buttons) & kLButton)) return;
  // A value between the two ends, such as one set by the program, goes to the maximum first.
  value = value == vmax ? vmin : vmax;
  beginEdit();
  valueChanged(context);
  endEdit();
  invalid();
}

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, long tag,
                             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset,
                             long style)
    : CControl(size, listener, tag, background), heightOfOneImage(heightOfOneImage), style(style) {
  setOffset(offset);
  // Lowers the minimum so that the idle value 0 lies between the two pressed states.
  vmin = -1.f;
  value = 0.f;
}

void CRockerSwitch::draw(CDrawContext* context) {
  const long image = value == vmax ? 2 : value == vmin ? 0 : 1;
  qrv::gui::drawStripFrame(context, pBackground, size, offset, image, heightOfOneImage);
  setDirty(false);
}

void CRockerSwitch::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  if (!mouseEnabled || !(buttonsOf(context, buttons) & kLButton)) return;
  // A style without the vertical bit, 0 included, works across.
  const bool across = (style & kVertical) == 0;
  beginEdit();
  do {
    CPoint p;
    context->getMouseLocation(p);
    if (!size.pointInside(p)) {
      value = 0.f;
    } else if (across) {
      // The middle belongs to the second half: with left 10 and width 40, x = 29 gives the minimum
      // and x = 30 the maximum.
      value = p.x < size.left + size.getWidth() / 2 ? vmin : vmax;
    } else {
      value = p.y < size.top + size.getHeight() / 2 ? vmin : vmax;
    }
    if (isDirty()) valueChanged(context);
    doIdleStuff();
  } while (leftHeld(context));
  // The return to 0 is reported even if the pointer had already left the switch and the loop had
  // set 0.
  value = 0.f;
  valueChanged(context);
  endEdit();
}

CSwitchBase::CSwitchBase(bool vertical, const CRect& size, CControlListener* listener, long tag,
                         long subPixmaps, CCoord heightOfOneImage, long maxPositions,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background),
      CMultiImage(subPixmaps, heightOfOneImage),
      maxPositions(maxPositions),
      vertical(vertical) {
  setOffset(offset);
}

void CSwitchBase::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset,
                           qrv::gui::stripFrameFor(normalizedOf(*this), subPixmaps),
                           heightOfOneImage);
  setDirty(false);
}

void CSwitchBase::mouse(CDrawContext* context, CPoint& /*where*/, long buttons) {
  // Fewer than two images would make the divisor `subPixmaps - 1` zero or negative.
  if (!mouseEnabled || !(buttonsOf(context, buttons) & kLButton) || subPixmaps < 2) return;
  const double extent = vertical ? size.getHeight() : size.getWidth();
  beginEdit();
  do {
    CPoint p;
    context->getMouseLocation(p);
    const double along = vertical ? p.y - size.top : p.x - size.left;
    // Four bands on a width of 80: 50 pixels along gives 2.5, so band 2 and 2/3 of the range. At
    // 80 the result 4 is brought back to band 3, and a pointer outside the control keeps the
    // nearest end band.
    const long band =
        std::clamp(static_cast<long>(std::floor(along / extent * subPixmaps)), 0L, subPixmaps - 1);
    value = vmin + static_cast<float>(band) / static_cast<float>(subPixmaps - 1) * (vmax - vmin);
    if (isDirty()) valueChanged(context);
    doIdleStuff();
  } while (leftHeld(context));
  endEdit();
}

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), CMultiImage(subPixmaps, heightOfOneImage) {
  setOffset(offset);
  mouseEnabled = false;
}

void CMovieBitmap::draw(CDrawContext* context) {
  qrv::gui::drawStripFrame(context, pBackground, size, offset,
                           qrv::gui::stripFrameFor(normalizedOf(*this), subPixmaps),
                           heightOfOneImage);
  setDirty(false);
}

/*
 * Draws the buttons and switches of a control bar and handles their mouse presses. The value
 * selects one image from a vertical strip, so changing it is also what shows a press. The kick,
 * file and rocker controls stay in their mouse method until the button is released, running idle
 * work meanwhile, and then fall back to 0. The on/off button returns at once and keeps its state.
 * Presses are judged by the live button state of the draw context, not by the argument passed in.
 */
#include "editor/gen3/barcontrols.h"

#include <cmath>
#include <iterator>

namespace {

// The frame of a three-frame control for its value.
long thirdsFrame(float value) { return static_cast<long>(3 * value + 0.5f); }

bool leftDown(CDrawContext* context) { return (context->getMouseButtons() & kLButton) != 0; }

}  // namespace

CPSKickButton::CPSKickButton(const CRect& size, CControlListener* listener, long tag,
                             long heightOfOneImage, CBitmap* background, CPoint& offset)
    : CKickButton(size, listener, tag, static_cast<CCoord>(heightOfOneImage), background, offset) {}

void CPSKickButton::draw(CDrawContext* context) {
  if (pBackground) {
    bounceValue();
    // With the pressed value 0.67, 3 * 0.67 + 0.5 is 2.51, so the third image is drawn, two image
    // heights below the offset.
    const CPoint from(offset.x,
                      offset.y + static_cast<CCoord>(thirdsFrame(value)) * heightOfOneImage);
    pBackground->draw(context, size, from);
  }
  setDirty(false);
}

void CPSKickButton::mouse(CDrawContext* context, CPoint& /*where*/, long /*buttons*/) {
  if (!mouseEnabled || !context || !leftDown(context)) return;
  value = 0.67f;
  beginEdit();
  // The listener hears the press once, here. The return to 0 after the release is not reported.
  valueChanged(context);
  while (context->getMouseButtons() == kLButton) doIdleStuff();
  endEdit();
  value = 0.f;
}

CSaveLoadButton::CSaveLoadButton(CRect size, CPresetSystemListener* listener, long tag,
                                 long heightOfOneImage, CBitmap* background, CPoint& offset,
                                 long type)
    : CPSKickButton(size, listener, tag, heightOfOneImage, background, offset),
      presetListener(listener),
      type(type) {}

void CSaveLoadButton::callOperation(long buttons) {
  using Operation = void (*)(CPresetSystemListener&, void*);
  // Indexed by type, so the order of the entries is part of the constructor's contract.
  static constexpr Operation kByType[] = {
      [](CPresetSystemListener& l, void* w) { l.loadBank(w); },
      [](CPresetSystemListener& l, void* w) { l.saveBank(w); },
      [](CPresetSystemListener& l, void* w) { l.loadPreset(w); },
      [](CPresetSystemListener& l, void* w) { l.savePreset(w); },
      [](CPresetSystemListener& l, void* w) { l.loadMidi(w); },
      [](CPresetSystemListener& l, void* w) { l.saveMidi(w); },
      [](CPresetSystemListener& l, void* w) { l.defaultBank(w); },
  };
  if (type < 0 || type >= static_cast<long>(std::size(kByType))) return;
  // The comparison is exact: with a further modifier held, the click runs the ordinary default
  // bank operation.
  if (type == 6 && buttons == (kLButton | kControl)) {
    presetListener->resetDefaultBank();
    return;
  }
  kByType[type](*presetListener, pParentFrame->getSystemWindow());
}

void CSaveLoadButton::mouse(CDrawContext* context, CPoint& /*where*/, long /*buttons*/) {
  if (!mouseEnabled || !pParentFrame || !context || !presetListener || !leftDown(context)) return;
  // Holds a reference for the whole press, because members are still used after the dialog, during
  // which the panel may have been closed.
  CBaseObjectGuard guard(this);
  // Read before the operation, since the button may be up again once a dialog returns.
  const long pressed = context->getMouseButtons();
  value = 0.67f;
  beginEdit();
  callOperation(pressed);  // a file dialog runs modally in here
  while (context->getMouseButtons() == kLButton) doIdleStuff();
  endEdit();
  value = 0.f;
  setDirty(true);
}

CPSOnOffButton::CPSOnOffButton(const CRect& size, CControlListener* listener, long tag,
                               CBitmap* background)
    : COnOffButton(size, listener, tag, background, 0) {}

void CPSOnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    const CCoord frameHeight = std::floor(pBackground->getHeight() / 3);
    pBackground->draw(context, size,
                      CPoint(0, static_cast<CCoord>(thirdsFrame(value)) * frameHeight));
  }
  setDirty(false);
}

void CPSOnOffButton::mouse(CDrawContext* context, CPoint& /*where*/, long /*buttons*/) {
  if (!mouseEnabled || !context || !leftDown(context)) return;
  // Toggles between 0 and 2/3, the values of images 0 and 2. A value on the middle image, such as
  // 0.33, goes to 2/3 as well.
  value = thirdsFrame(value) == 2 ? 0.f : 2.f / 3.f;
  doIdleStuff();
  valueChanged(context);
}

CPSRockerSwitch::CPSRockerSwitch(const CRect& size, CControlListener* listener, long tag,
                                 long heightOfOneImage, CBitmap* background, CPoint& offset,
                                 int style)
    : CRockerSwitch(size, listener, tag, static_cast<CCoord>(heightOfOneImage), background, offset,
                    style) {}

void CPSRockerSwitch::draw(CDrawContext* context) {
  if (pBackground) {
    // The comparisons are exact, so a value other than these four shows the rest image. A press
    // gives only -1 or 1, images 3 and 4.
    const long image = value == 1.f     ? 4
                       : value == -1.f  ? 3
                       : value == 0.5f  ? 2
                       : value == -0.5f ? 1
                                        : 0;
    pBackground->draw(context, size, CPoint(0, static_cast<CCoord>(image) * heightOfOneImage));
  }
  setDirty(false);
}

void CPSRockerSwitch::mouse(CDrawContext* context, CPoint& where, long /*buttons*/) {
  if (!mouseEnabled || !context || !leftDown(context)) return;
  // Dragging off the switch brings this value back, and returning to it selects a side again.
  const float kept = value;
  // Whole pixels: a width of 25 gives 12, so x up to left + 12 counts as the left side.
  const auto half = static_cast<long>(size.right - size.left) / 2;
  CPoint p = where;
  beginEdit();
  do {
    const bool inside =
        p.x >= size.left && p.x <= size.right && p.y >= size.top && p.y <= size.bottom;
    if (!inside) {
      value = kept;
    } else {
      value = p.x <= size.left + static_cast<CCoord>(half) ? -1.f : 1.f;
    }
    // Dragging within one half leaves the value alone, so the listener is not called again for
    // each pass of the loop.
    if (isDirty()) valueChanged(context);
    context->getMouseLocation(p);
    doIdleStuff();
  } while (context->getMouseButtons() & (kLButton | kMButton | kRButton));
  endEdit();
  value = 0.f;
}

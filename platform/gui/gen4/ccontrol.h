// A view with a value between a minimum and a maximum, a tag, and a listener it reports to.
// The control counts as dirty while its value differs from the one last drawn. The value stays
// atomic although the panel itself sets values only on the user-interface thread (other threads
// leave them in the editor's cells): the toolkit promises, and its tests hold it to, that a
// value set from another thread is drawn without a data race, and the atomic costs a plain move.
#pragma once

#include <atomic>

#include "platform/gui/controlrange.h"
#include "platform/gui/gen4/ccontrollistener.h"
#include "platform/gui/gen4/cview.h"

class CControl : public CView, public qrv::gui::ControlRange {
 public:
  CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0,
           CBitmap* background = nullptr);
  CControl(const CControl& other);
  ~CControl() override;

  // Kept within the minimum and maximum; the listener is not told.
  virtual void setValue(float value);
  virtual float getValue() const { return value; }
  // The value mapped to 0..1 of the range, and back.
  float getValueNormalized() const;
  void setValueNormalized(float normalized);
  virtual void bounceValue();

  virtual void setTag(long newTag) { tag = newTag; }
  long getTag() const { return tag; }
  virtual void setListener(CControlListener* l) { listener = l; }
  CControlListener* getListener() const { return listener; }
  virtual void setBackOffset(const CPoint& offset) { backOffset = offset; }
  const CPoint& getBackOffset() const { return backOffset; }

  // Tells the listener.
  virtual void valueChanged();
  // The edit bracket: the listener's controlBeginEdit, then the frame's beginEdit for the tag
  // (which reaches the host); the end in the reverse order.
  virtual void beginEdit();
  virtual void endEdit();
  // Inside the edit bracket: between beginEdit and endEdit.
  bool isEditing() const { return editing > 0; }

  void setDirty(bool state = true) override;
  bool isDirty() const override;
  // A bracket still open when the control leaves (a drag held while the panel closes) ends for
  // the host; the listener is not told, as it may be going away with the frame.
  bool removed(CView* parent) override;

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CControl") == 0 || CView::isTypeOf(s);
  }
  const char* getClassName() const override { return "CControl"; }
  CView* newCopy() const override { return new CControl(*this); }

 protected:
  // Exactly the left button with Ctrl: the value becomes the default value. True when it did.
  bool checkDefaultValue(const CButtonState& buttons);
  // A press with a modifier that the listener takes for itself.
  bool modifierClickTaken(const CButtonState& buttons);

  CControlListener* listener;
  long tag;
  std::atomic<float> value{0.f};
  float oldValue = 1.f;  // the value last drawn
  CPoint backOffset;
  int editing = 0;
};

// A control that shows one of several images stacked in its bitmap.
class IMultiBitmapControl {
 public:
  virtual ~IMultiBitmapControl() = default;
  virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
  virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }
  virtual void setNumSubPixmaps(long count) { subPixmaps = count; }
  virtual long getNumSubPixmaps() const { return subPixmaps; }

 protected:
  CCoord heightOfOneImage = 0;
  long subPixmaps = 0;
};

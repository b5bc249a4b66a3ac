// The settings of a control's value that both toolkit generations share: its minimum, maximum,
// default and wheel increment.
#pragma once

namespace qrv::gui {

class ControlRange {
 public:
  virtual ~ControlRange() = default;

  virtual void setMin(float v) { vmin = v; }
  virtual float getMin() const { return vmin; }
  virtual void setMax(float v) { vmax = v; }
  virtual float getMax() const { return vmax; }
  virtual void setDefaultValue(float v) { defaultValue = v; }
  virtual float getDefaultValue() const { return defaultValue; }
  virtual void setWheelInc(float v) { wheelInc = v; }
  virtual float getWheelInc() const { return wheelInc; }

 protected:
  float defaultValue = 0.5f;
  float vmin = 0.f;
  float vmax = 1.f;
  float wheelInc = 0.1f;
};

}  // namespace qrv::gui

// What the panel controller needs of a toolkit, as two small ports. An editor of either toolkit
// generation implements them over its own controls and its own edit calls; the controller
// never sees a toolkit class.
#pragma once

namespace qrv::panel {

// The panel's controls, by tag (0 to 70). User-interface thread only. While the panel is closed
// no control exists and every call but `exists` does nothing.
class ControlPort {
 public:
  virtual ~ControlPort() = default;
  virtual bool exists(long tag) const = 0;
  // The control's value (0 for none).
  virtual float value(long tag) const = 0;
  // Shows v: stored within the control's range, no listener told; drawn at the next idle.
  virtual void set(long tag, float v) = 0;
  // Marks the control for redraw at the next idle.
  virtual void dirty(long tag) = 0;
  // The pointer in panel coordinates; false when it is unknown.
  virtual bool pointer(double& x, double& y) const = 0;
  // The tag of the control topmost under (x, y) among the panel's own direct children, -1 for
  // none (the background, or a view that is no control of the panel).
  virtual long controlAt(double x, double y) const = 0;
};

// The effect and the host, as the routing reaches them.
class EditPort {
 public:
  virtual ~EditPort() = default;
  // The effect's setParameterAutomated: the value is applied and reported to the host.
  virtual void automate(int index, float v) = 0;
  // The host's edit bracket of a parameter, through the editor base.
  virtual void beginEdit(int index) = 0;
  virtual void endEdit(int index) = 0;
  // The effect's setParameterAutomatedCapture: the host hears begin, automate with the value
  // the effect held, automate with v, end.
  virtual void capture(int index, float v) = 0;
};

}  // namespace qrv::panel

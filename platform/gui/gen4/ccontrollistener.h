// What a control reports to: value changes and the begin and end of edit gestures.
#pragma once

class CControl;

class CControlListener {
 public:
  virtual ~CControlListener() = default;

  virtual void valueChanged(CControl* control) = 0;
  // A press with a modifier; non-zero keeps the control from handling it.
  virtual long controlModifierClicked(CControl* /*control*/, long /*buttons*/) { return 0; }
  virtual void controlBeginEdit(CControl* /*control*/) {}
  virtual void controlEndEdit(CControl* /*control*/) {}
};

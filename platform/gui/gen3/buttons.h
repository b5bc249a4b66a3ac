// The button and modifier word of the 3.x generation, and the one place that maps the window
// system's buttons and modifiers to it.
#pragma once

enum : long {
  kLButton = 1,
  kMButton = 2,
  kRButton = 4,
  kShift = 8,
  kControl = 16,  // the Command key: X's Control modifier
  kAlt = 32,      // Option: X's Mod1 (Alt)
  kApple = 64,    // the Control key: X's Mod4 (Super)
};

// Knob modes (the process-wide setting of AEffGUIEditor).
enum CKnobMode { kCircularMode = 0, kRelativCircularMode, kLinearMode };
enum CMouseWheelAxis { kMouseWheelAxisX = 0, kMouseWheelAxisY };

namespace qrv::gui::gen3 {

// Core button and modifier bits (platform/gui/input.h, filled from X11's state by the X11
// back end: ControlMask, Mod1Mask, Mod4Mask) to the 3.x word. X's Control stands for Command,
// Alt for Option and Super for the Control key; a left click with the Control key (Super)
// arrives as the right button alone, as a one-button mouse's Control-click does.
long buttonWord(unsigned buttons, unsigned modifiers);

}  // namespace qrv::gui::gen3

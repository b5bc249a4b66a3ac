// Mouse buttons and modifier keys as this toolkit generation reports them, and the answers of
// mouse handlers.
#pragma once

// The button and modifier word handed to every mouse handler.
using CButtonState = long;

enum : long {
  kLButton = 1 << 1,
  kMButton = 1 << 2,
  kRButton = 1 << 3,
  kShift = 1 << 4,
  kControl = 1 << 5,  // the Ctrl key, the shortcut modifier
  kAlt = 1 << 6,
  kApple = 1 << 7,  // the Super key
  kDoubleClick = 1 << 10,
};

enum CMouseEventResult {
  kMouseEventNotImplemented = 0,
  kMouseEventHandled,  // further move and release events wanted
  kMouseEventNotHandled,
  kMouseDownEventHandledButDontNeedMovedOrUpEvents,
};

enum CMouseWheelAxis { kMouseWheelAxisX = 0, kMouseWheelAxisY };

// Knob modes (the editor's process-wide setting).
enum CKnobMode { kCircularMode = 0, kRelativCircularMode, kLinearMode };

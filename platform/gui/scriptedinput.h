// Input written by a test: presses, moves, releases, wheel turns and keys delivered at once to
// a frame (through its platform frame), exactly as the window system's events are.
#pragma once

#include <string_view>

#include "platform/gui/input.h"
#include "platform/gui/platformframe.h"

namespace qrv::gui {

class ScriptedInput {
 public:
  explicit ScriptedInput(InputSink& sink) : sink(sink) {}

  // Presses `buttons` (added to those already held).
  void press(const CPoint& where, unsigned buttons = kMouseLeft, unsigned modifiers = 0,
             int clickCount = 1);
  // Moves with the held buttons (none: a hover).
  void move(const CPoint& where, unsigned modifiers = 0);
  // Releases every held button.
  void release(const CPoint& where, unsigned modifiers = 0);
  void click(const CPoint& where, unsigned buttons = kMouseLeft, unsigned modifiers = 0);
  // Two clicks; the second press carries the click count 2.
  void doubleClick(const CPoint& where, unsigned buttons = kMouseLeft, unsigned modifiers = 0);
  // Press at `from`, one move to `to`, release there.
  void drag(const CPoint& from, const CPoint& to, unsigned buttons = kMouseLeft,
            unsigned modifiers = 0);
  // One step of the wheel: up for a positive distance.
  void wheel(const CPoint& where, float distance, unsigned modifiers = 0);
  void leave();
  void key(std::int32_t character, unsigned char virtualKey = kKeyNone, unsigned modifiers = 0);
  // One key per character (UTF-8 decoded).
  void type(std::string_view text);
  void returnKey() { key(0, kKeyReturn); }

  unsigned heldButtons() const { return held; }

 private:
  InputSink& sink;
  unsigned held = 0;
};

// The mouse as a control that polls it sees it, one step per poll: each pump of the frame takes
// the next step. Steps hold the buttons given (the left one by default).
class PollScript {
 public:
  explicit PollScript(PlatformFrame& frame) : frame(frame) {}

  // The pointer at `where` at the next poll.
  void step(const CPoint& where, unsigned buttons = kMouseLeft, unsigned modifiers = 0);
  // `polls` steps, each `delta` further on from `from`; answers the last position.
  CPoint moveBy(const CPoint& from, const CPoint& delta, int polls, unsigned buttons = kMouseLeft,
                unsigned modifiers = 0);
  // Every button up at the next poll.
  void release(const CPoint& where, unsigned modifiers = 0);

 private:
  PlatformFrame& frame;
};

}  // namespace qrv::gui

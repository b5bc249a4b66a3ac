/*
 * Maps input to the 3.x word bit by bit, after one combination that replaces the whole word.
 */
#include "platform/gui/gen3/buttons.h"

#include "platform/gui/input.h"

namespace qrv::gui::gen3 {

long buttonWord(unsigned buttons, unsigned modifiers) {
  // Must come first: left with Super and Shift gives 4, not 1 + 8 + 64.
  if ((buttons & kMouseLeft) && (modifiers & kModSuper)) return kRButton;
  long word = 0;
  if (buttons & kMouseLeft) word |= kLButton;
  if (buttons & kMouseMiddle) word |= kMButton;
  if (buttons & kMouseRight) word |= kRButton;
  if (modifiers & kModShift) word |= kShift;
  if (modifiers & kModControl) word |= kControl;
  if (modifiers & kModAlt) word |= kAlt;
  if (modifiers & kModSuper) word |= kApple;
  return word;
}

}  // namespace qrv::gui::gen3

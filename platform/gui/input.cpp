/*
 * Counts a click series by comparing each press with the one just before it, not with the first.
 */
#include "platform/gui/input.h"

#include <cmath>

namespace qrv::gui {

int ClickCounter::press(unsigned button, const CPoint& where, std::uint64_t timeMs) {
  // With the default 400 ms, presses at 1000, 1400 and 1801 count 1, 2, 1. The order of times is
  // checked first, since the unsigned difference would wrap.
  const bool continues = count > 0 && button == lastButton && timeMs >= lastTime &&
                         timeMs - lastTime <= maxIntervalMs &&
                         std::abs(where.x - lastWhere.x) <= maxDistance &&
                         std::abs(where.y - lastWhere.y) <= maxDistance;
  count = continues ? count + 1 : 1;
  lastButton = button;
  lastWhere = where;
  lastTime = timeMs;
  return count;
}

}  // namespace qrv::gui

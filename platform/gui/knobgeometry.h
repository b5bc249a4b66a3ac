// The circular geometry both knob generations share.
#pragma once

#include <cmath>
#include <numbers>

#include "platform/gui/geometry.h"

namespace qrv::gui {

// The normalised value a knob centred at `centre` points at when the mouse is at `where`;
// angles in degrees, the start where the minimum points, counter-clockwise from 3 o'clock.
// In the gap below the knob the nearer end counts.
inline float knobValueAt(const CPoint& centre, const CPoint& where, double startAngle,
                         double rangeAngle) {
  const double angle = std::atan2(centre.y - where.y, where.x - centre.x) * 180 / std::numbers::pi;
  double delta = std::fmod(startAngle - angle + 720.0, 360.0);
  if (delta > rangeAngle) delta = delta - rangeAngle < (360.0 - rangeAngle) / 2 ? rangeAngle : 0;
  return rangeAngle > 0 ? static_cast<float>(delta / rangeAngle) : 0.f;
}

}  // namespace qrv::gui

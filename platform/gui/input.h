// Input of a frame, the same whether it comes from the window system or from a test script.
// Buttons and modifiers here are the core's own bits; each toolkit generation maps them to its
// values.
#pragma once

#include <cstdint>

#include "platform/gui/geometry.h"

namespace qrv::gui {

enum MouseButton : unsigned { kMouseLeft = 1u << 0, kMouseMiddle = 1u << 1, kMouseRight = 1u << 2 };
enum Modifier : unsigned {
  kModShift = 1u << 0,
  kModControl = 1u << 1,
  kModAlt = 1u << 2,
  kModSuper = 1u << 3,
};

// Virtual key codes of the VST interface for the keys the toolkit cares about.
enum VirtualKey : unsigned char {
  kKeyNone = 0,
  kKeyBack = 1,
  kKeyTab = 2,
  kKeyReturn = 4,
  kKeyEscape = 6,
  kKeySpace = 7,
  kKeyEnd = 9,
  kKeyHome = 10,
  kKeyLeft = 11,
  kKeyUp = 12,
  kKeyRight = 13,
  kKeyDown = 14,
  kKeyPageUp = 15,
  kKeyPageDown = 16,
  kKeyEnter = 19,
  kKeyInsert = 21,
  kKeyDelete = 22,
};

struct InputEvent {
  enum class Type { press, release, move, wheel, key, leave };

  Type type = Type::move;
  CPoint where;             // frame coordinates
  unsigned buttons = 0;     // held buttons; for a press and a release including that button
  unsigned modifiers = 0;   // Modifier bits
  int clickCount = 1;       // press: 2 or more for the later clicks of a multiple click
  float wheelDistance = 0;  // wheel: +1 per step up (or left), -1 per step down (or right)
  bool wheelHorizontal = false;
  std::int32_t character = 0;  // key: the character typed (Unicode), 0 for special keys
  unsigned char virtualKey = kKeyNone;
};

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void deliver(const InputEvent& event) = 0;
};

// Counts repeated clicks: a press of the same button close enough in time and place to the
// previous press continues the series.
class ClickCounter {
 public:
  explicit ClickCounter(std::uint64_t maxIntervalMs = 400, CCoord maxDistance = 4)
      : maxIntervalMs(maxIntervalMs), maxDistance(maxDistance) {}

  int press(unsigned button, const CPoint& where, std::uint64_t timeMs);

 private:
  std::uint64_t maxIntervalMs;
  CCoord maxDistance;
  unsigned lastButton = 0;
  CPoint lastWhere;
  std::uint64_t lastTime = 0;
  int count = 0;
};

}  // namespace qrv::gui

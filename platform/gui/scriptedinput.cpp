/*
 * Builds input events field by field and passes them on, either at once through a sink or one per
 * poll through a frame. ScriptedInput remembers the held buttons: a press adds to them, a release
 * clears them, and moves, wheel turns and leaves report them. Clicks and drags are chains of those
 * basic calls, so they share that state. PollScript keeps no buttons of its own; each step states
 * them.
 */
#include "platform/gui/scriptedinput.h"

namespace qrv::gui {
namespace {

InputEvent mouseEvent(InputEvent::Type type, const CPoint& where, unsigned buttons,
                      unsigned modifiers) {
  InputEvent e;
  e.type = type;
  e.where = where;
  e.buttons = buttons;
  e.modifiers = modifiers;
  return e;
}

}  // namespace

void ScriptedInput::press(const CPoint& where, unsigned buttons, unsigned modifiers,
                          int clickCount) {
  // Merged before the event is built, so the press reports every button now down: right pressed
  // while left is held gives both bits.
  held |= buttons;
  InputEvent e;
  e.type = InputEvent::Type::press;
  e.where = where;
  e.buttons = held;
  e.modifiers = modifiers;
  e.clickCount = clickCount;
  sink.deliver(e);
}

void ScriptedInput::move(const CPoint& where, unsigned modifiers) {
  sink.deliver(mouseEvent(InputEvent::Type::move, where, held, modifiers));
}

void ScriptedInput::release(const CPoint& where, unsigned modifiers) {
  InputEvent e;
  e.type = InputEvent::Type::release;
  e.where = where;
  e.buttons = held;
  e.modifiers = modifiers;
  // The event keeps the buttons that were down, but the state is cleared before delivery, so code
  // run by the sink already sees heldButtons() as 0.
  held = 0;
  sink.deliver(e);
}

void ScriptedInput::click(const CPoint& where, unsigned buttons, unsigned modifiers) {
  press(where, buttons, modifiers);
  release(where, modifiers);
}

void ScriptedInput::doubleClick(const CPoint& where, unsigned buttons, unsigned modifiers) {
  click(where, buttons, modifiers);
  press(where, buttons, modifiers, 2);
  release(where, modifiers);
}

void ScriptedInput::drag(const CPoint& from, const CPoint& to, unsigned buttons,
                         unsigned modifiers) {
  press(from, buttons, modifiers);
  move(to, modifiers);
  release(to, modifiers);
}

void ScriptedInput::wheel(const CPoint& where, float distance, unsigned modifiers) {
  InputEvent e;
  e.type = InputEvent::Type::wheel;
  e.where = where;
  e.buttons = held;
  e.modifiers = modifiers;
  e.wheelDistance = distance;
  sink.deliver(e);
}

void ScriptedInput::leave() {
  InputEvent e;
  e.type = InputEvent::Type::leave;
  e.buttons = held;
  sink.deliver(e);
}

void ScriptedInput::key(std::int32_t character, unsigned char virtualKey, unsigned modifiers) {
  InputEvent e;
  e.type = InputEvent::Type::key;
  e.character = character;
  e.virtualKey = virtualKey;
  e.modifiers = modifiers;
  sink.deliver(e);
}

void ScriptedInput::type(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; a byte that fits no pattern, such as a
    // stray continuation byte, counts as a character of its own.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // The mask strips the length bits: for C3 A9, 0xC3 & 0x1f is 3, and the next byte makes it (3
    // << 6) | 0x29 = 0xE9.
    std::int32_t cp = len == 1 ? b : b & (0x7f >> len);
    for (int k = 1; k < len && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    }
    key(cp, cp == ' ' ? kKeySpace : kKeyNone);
    i += static_cast<std::size_t>(len);
  }
}

void PollScript::step(const CPoint& where, unsigned buttons, unsigned modifiers) {
  frame.schedule(mouseEvent(InputEvent::Type::move, where, buttons, modifiers));
}

CPoint PollScript::moveBy(const CPoint& from, const CPoint& delta, int polls, unsigned buttons,
                          unsigned modifiers) {
  CPoint p = from;
  for (int i = 0; i < polls; ++i) {
    // Advances before the step, so `from` itself is not scheduled: three polls from x = 10 by 5
    // give 15, 20 and 25, and zero polls return `from`.
    p = p + delta;
    step(p, buttons, modifiers);
  }
  return p;
}

void PollScript::release(const CPoint& where, unsigned modifiers) {
  // Carries no buttons, unlike ScriptedInput::release, whose event still names those let go.
  frame.schedule(mouseEvent(InputEvent::Type::release, where, 0, modifiers));
}

}  // namespace qrv::gui

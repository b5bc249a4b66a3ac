/*
 * Fills the caller's buffer with a value's text, using the first conversion available.
 */
#include "platform/gui/valuedisplaytext.h"

#include <cstdio>

namespace qrv::gui {

void valueDisplayText(float value, char* text, int size, ValueToText plain,
                      ValueToTextWithData withData, void* data) {
  // A converter that writes nothing leaves an empty string; `size` must be at least 1.
  text[0] = '\0';
  if (withData) {
    withData(value, text, data);
  } else if (plain) {
    plain(value, text);
  } else {
    std::snprintf(text, static_cast<std::size_t>(size), "%2.2f", static_cast<double>(value));
  }
  text[size - 1] = '\0';
}

}  // namespace qrv::gui

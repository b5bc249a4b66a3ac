/*
 * Truncates through the integer cast: 0.509 gives "50%", not "51%".
 */
#include "editor/widgets/percentstringconvert.h"

#include <cstdio>

void percentStringConvert(float value, char* text) {
  std::snprintf(text, 16, "%d%%", static_cast<int>(value * 100));
}

// A value-display text conversion: the value as a whole percentage, cut toward zero ("50%").
// No control of the panel uses it.
#pragma once

// text: room for at least 16 bytes.
void percentStringConvert(float value, char* text);

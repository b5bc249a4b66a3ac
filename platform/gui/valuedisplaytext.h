// The text a value display shows, the same in both toolkit generations.
#pragma once

namespace qrv::gui {

using ValueToText = void (*)(float value, char* text);
using ValueToTextWithData = void (*)(float value, char* text, void* data);

// The conversion with data, else the plain one, else "%2.2f"; `text` has room for `size` bytes
// and is terminated whatever the conversion wrote.
void valueDisplayText(float value, char* text, int size, ValueToText plain,
                      ValueToTextWithData withData, void* data);

}  // namespace qrv::gui

// The controller names the readouts of both preset editors show.
#pragma once

namespace qrv {
constexpr int kNumCCNames = 130;  // controllers 0-127, "not assigned", the empty text
}  // namespace qrv

// Controller names: entry c names controller c, 128 "not assigned", 129 the empty text.
extern const char* const ccnames[qrv::kNumCCNames];
// The readout's value-to-text conversion: ccnames entry float2long(value, 130).
void convertCC(float value, char* text);

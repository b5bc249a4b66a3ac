// Host-visible texts of the 96 parameters and the effect's strings.
#include <cstdio>
#include <cstring>

#include "effect/qrv.h"

using namespace qrv;

namespace {
constexpr const char* kNames[kNumSoundParams] = {
    "Main In",     "Main Out",     "Main Mix",     "DlyL Fb",       "DlyR Fb",      "DlyL FbPan",
    "DlyR FbPan",  "DlyL FbInv",   "DlyR FbInv",   "Mod LfoWave",   "Mod LfoRate",  "Mod LfoOffset",
    "Mod Source",  "Flt Mod",      "Flt Type",     "Flt Cutoff",    "Flt Res",      "Vco Manual",
    "Vco Mod",     "DlyL DlyInv",  "DlyR DlyInv",  "Drv Gain",      "Mod EnvSpeed", "Flt Mode",
    "DlyL Mode",   "DlyR Mode",    "DlyL Num",     "DlyR Num",      "DlyL Den",     "DlyR Den",
    "DlyL Range",  "DlyR Range",   "Mod LfoMode",  "Mod LfoNum",    "Mod LfoDen",   "DlyL Time",
    "DlyR Time",   "Rvb Mode",     "Rvb Type",     "Rvb Damp",      "Rvb Amt",      "Main Bypass",
    "Flt On",      "Drv On",       "Mod On",       "Vco On",        "Rvb On",       "Mod Sens"};
}  // namespace

// Labels, value texts and properties arrive with the parameter texts; until then the host sees
// the names only.
void QRV::getParameterName(VstInt32 index, char* text) {
  *text = 0;
  if (index >= 0 && index < kNumSoundParams)
    std::snprintf(text, 24, "%s", kNames[index]);
  else if (index >= kNumSoundParams && index < kNumParams)
    std::snprintf(text, 24, "CC# %s", kNames[index - kNumSoundParams]);
}
void QRV::getParameterLabel(VstInt32 /*index*/, char* label) { *label = 0; }
void QRV::getParameterDisplay(VstInt32 /*index*/, char* text) { *text = 0; }
bool QRV::getParameterProperties(VstInt32 /*index*/, VstParameterProperties* /*p*/) {
  return false;
}
bool QRV::getEffectName(char* name) {
  std::snprintf(name, 32, "QRV 27");
  return true;
}
bool QRV::getVendorString(char* /*text*/) { return false; }
bool QRV::getProductString(char* text) {
  std::snprintf(text, 64, "QRV 27");
  return true;
}

// The panel's control tags: 0 to 47 are the sound parameters, 49 to 70 the editor's own, 71 to
// 89 the preset panel's.
#pragma once

namespace qrv::editor {

enum EditorTag : long {
  kTagTempo = 49,
  kTagLink = 50,
  kTagBypassLamp = 51,
  kTagLcdLead = 52,
  kTagLcdDigit1 = 53,
  kTagLcdDigit2 = 54,
  kTagLcdDigit3 = 55,
  kTagLcdPoint1 = 56,
  kTagLcdPoint2 = 57,
  kTagLcdPoint3 = 58,
  kTagLcdMark1 = 59,
  kTagLcdMark2 = 60,
  kTagLcdMark3 = 61,
  kTagStepDlyLNum = 62,
  kTagStepDlyLDen = 63,
  kTagStepDlyRNum = 64,
  kTagStepDlyRDen = 65,
  kTagStepLfoNum = 66,
  kTagStepLfoDen = 67,
  kTagMeterL = 68,
  kTagMeterR = 69,
  kTagAbout = 70,
};
constexpr long kLastEditorTag = kTagAbout;
constexpr int kNumEditorTags = 71;  // tags 0 to 70

}  // namespace qrv::editor

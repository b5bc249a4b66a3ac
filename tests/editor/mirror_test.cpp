// The mirror: host automation and MIDI move the one control of the parameter, and nothing is
// sent back; the tempo strip follows the tempo; the link state follows preset and chunk loads.
#include <cmath>

#include "tests/common/storerecords.h"
#include "tests/editor/support.h"
#include "util/stepped.h"

namespace qrv::editor::test {
namespace {

using MirrorTest = EditorTest;

TEST_F(MirrorTest, HostAutomationMovesTheControlOfItsParameterAtTheNextIdle) {
  struct Case {
    const char* what;
    int index;
    float value;
    long tag;
    float shown;
  };
  // The time and rate strips show the square root of the parameter, so 0.25 appears as 0.5 and
  // 0.49 as 0.7; the other controls show the value itself.
  const Case cases[] = {
      {"knob", kMainIn, 0.8f, kMainIn, 0.8f},
      {"feedback knob", kDlyRFb, 0.45f, kDlyRFb, 0.45f},
      {"cutoff knob", kFltCutoff, 0.1f, kFltCutoff, 0.1f},
      {"switch", kFltMode, 0.9f, kFltMode, 0.9f},
      {"wave switch", kModLfoWave, 0.5f, kModLfoWave, 0.5f},
      {"button", kRvbOn, 0.75f, kRvbOn, 0.75f},
      {"time strip: the root", kDlyLTime, 0.25f, kDlyLTime, 0.5f},
      {"rate strip: the root", kModLfoRate, 0.49f, kModLfoRate, 0.7f},
      {"bypass button", kMainBypass, 1.f, kMainBypass, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Mode 0 takes the left delay out of note mode. The idle call applies this change first, so
    // that the value read next is settled and only the automation under test can move the control.
    fromHost(kDlyLMode, 0.f);
    idle();
    const float before = valueOf(c.tag);
    fromHost(c.index, c.value);
    EXPECT_EQ(valueOf(c.tag), before);  // not before the idle call
    idle();
    EXPECT_FLOAT_EQ(valueOf(c.tag), c.shown);
  }
  EXPECT_TRUE(edits().empty());  // nothing goes back to the host
}

TEST_F(MirrorTest, PartnersDoNotFollowAndControllessParametersMoveNothing) {
  // Opening takes the link state from the effect, so the panel is closed and opened again once the
  // sides agree. Even when linked, automation of the left time must leave the right strip alone.
  agreeSides();
  closePanel();
  openPanel();
  ASSERT_TRUE(editor->linkedState());
  const float right = valueOf(kDlyRTime);
  fromHost(kDlyLMode, 0.f);
  fromHost(kDlyLTime, 0.25f);
  idle();
  EXPECT_EQ(valueOf(kDlyRTime), right);

  // Tags from kTagLcdLead to kTagMeterR are left out because the readout among them does change
  // with a parameter that has no control.
  std::vector<float> all;
  for (long tag = 0; tag <= kLastEditorTag; ++tag)
    if (ctl(tag) && (tag < kTagLcdLead || tag > kTagMeterR)) all.push_back(valueOf(tag));
  fromHost(kDlyLNum, 0.9f);  // no control: the readout shows it
  fromHost(60, 0.3f);        // a controller assignment
  idle();
  std::vector<float> after;
  for (long tag = 0; tag <= kLastEditorTag; ++tag)
    if (ctl(tag) && (tag < kTagLcdLead || tag > kTagMeterR)) after.push_back(valueOf(tag));
  EXPECT_EQ(after, all);
}

TEST_F(MirrorTest, AutomatedTimeInNoteModeStillMovesTheStripAndBypassMovesTheLamp) {
  fromHost(kDlyLMode, 0.75f);
  // Read after the mode change, since entering note mode can itself set the time.
  const float held = effect->getParameter(kDlyLTime);
  fromHost(kDlyLTime, 0.64f);
  idle();
  EXPECT_EQ(effect->getParameter(kDlyLTime), held);  // the effect keeps its note time
  // The strip shows the root of the automated 0.64, not of the time the effect kept.
  EXPECT_FLOAT_EQ(valueOf(kDlyLTime), 0.8f);

  fromHost(kMainBypass, 1.f);
  idle();
  EXPECT_EQ(valueOf(kMainBypass), 1.f);
  // The lamp runs opposite to the button: bypass at 1 puts it out.
  EXPECT_EQ(valueOf(kTagBypassLamp), 0.f);
}

TEST_F(MirrorTest, MidiControlChangesMoveTheControl) {
  const long cc = effect->getMidiCC(kFltRes);
  ASSERT_GE(cc, 0);
  ASSERT_LT(cc, 128);
  controlChange(static_cast<int>(cc), 100);
  // The expected value comes from the effect, so the test does not depend on how controller value
  // 100 maps to the parameter.
  const float v = effect->getParameter(kFltRes);
  ASSERT_NE(v, 0.f);
  idle();
  EXPECT_EQ(valueOf(kFltRes), v);
  EXPECT_TRUE(edits().empty());
}

TEST_F(MirrorTest, TheTempoStripFollowsEveryTempoChange) {
  struct Case {
    float tempoNorm;
    float shown;
  };
  // The normalized tempo spans 30 to 400 BPM, so 90 / 370 stands for 120 BPM, and the strip shows
  // its root, about 0.493.
  for (const Case& c :
       {Case{0.f, 0.f}, Case{1.f, 1.f}, Case{90.f / 370.f, std::sqrt(90.f / 370.f)}}) {
    effect->setTempo(c.tempoNorm);
    idle();
    EXPECT_FLOAT_EQ(valueOf(kTagTempo), c.shown);
  }
  // A host tempo arriving with a block.
  host.setTransport(220.0, 0.0, kVstTempoValid | kVstTransportPlaying);
  process(0.f);
  idle();
  // 220 BPM is 190 / 370 of the range, and its root is about 0.717.
  EXPECT_FLOAT_EQ(valueOf(kTagTempo), std::sqrt((220.f - 30.f) / 370.f));
}

TEST_F(MirrorTest, WhileClosedNothingMovesAndOpeningShowsTheCurrentValues) {
  closePanel();
  fromHost(kDrvGain, 0.66f);
  fromHost(kDlyLMode, 0.f);
  fromHost(kDlyLTime, 0.09f);
  effect->setTempo(1.f);
  editor->idle();
  // Opened directly and checked before any idle call, so the values must be in place from the
  // opening itself. The scripted input is made anew because it is bound to the frame of this
  // opening.
  ASSERT_TRUE(editor->open(nullptr));
  input = std::make_unique<gui::ScriptedInput>(editor->getFrame()->platformFrame());
  EXPECT_FLOAT_EQ(valueOf(kDrvGain), 0.66f);
  EXPECT_FLOAT_EQ(valueOf(kDlyLTime), 0.3f);
  // What was left while closed does not come back at the first idle.
  fromHost(kDrvGain, 0.1f);
  // No idle call has run since 0.1 was sent, so that change is still waiting when the panel
  // closes.
  closePanel();
  fromHost(kDrvGain, 0.2f);
  openPanel();
  EXPECT_FLOAT_EQ(valueOf(kDrvGain), 0.2f);
  EXPECT_FLOAT_EQ(valueOf(kTagTempo), 1.f);
  // A time automated in note mode moves an open panel's strip, not the effect's time: while
  // closed it must not reach the strip at the first idle after opening either.
  closePanel();
  fromHost(kDlyLMode, 0.75f);
  fromHost(kDlyLTime, 0.64f);
  openPanel();
  EXPECT_FLOAT_EQ(valueOf(kDlyLTime), std::sqrt(effect->getParameter(kDlyLTime)));
  // 0.8 is the root of the 0.64 the effect refused, so seeing it here would mean a stale change
  // had reached the strip.
  EXPECT_NE(valueOf(kDlyLTime), 0.8f);
}

// Presets written into the store, then selected as the host and the preset panel select them.
class LinkStateTest : public EditorTest {
 protected:
  // Fills record n from the effect's current sound, then makes the right side follow the left. The
  // effect itself does not change until the preset is selected.
  void writePreset(long n, bool agree) {
    presetstruct& p = qrv::test::records(*effect)[n];
    for (int i = 0; i < kNumSoundParams; ++i) p.value[i] = effect->getParameter(i);
    const int pairs[][2] = {{kDlyLFb, kDlyRFb},         {kDlyLFbInv, kDlyRFbInv},
                            {kDlyLDlyInv, kDlyRDlyInv}, {kDlyLMode, kDlyRMode},
                            {kDlyLNum, kDlyRNum},       {kDlyLDen, kDlyRDen},
                            {kDlyLRange, kDlyRRange},   {kDlyLTime, kDlyRTime}};
    for (const auto& pair : pairs) p.value[pair[1]] = p.value[pair[0]];
    // The pans agree when they mirror each other: 0.3 on the left pairs with 0.7 on the right.
    p.value[kDlyRFbPan] = 1.f - p.value[kDlyLFbPan];
    // One differing pair is enough to unlink. The value is picked from the far side of the left
    // one, so the two are at least 0.4 apart.
    if (!agree) p.value[kDlyRFb] = p.value[kDlyLFb] > 0.5f ? 0.1f : 0.9f;
  }
};

TEST_F(LinkStateTest, AfterEachPresetLoadLinkedExactlyWhenTheSidesAgree) {
  writePreset(5, false);
  writePreset(6, true);
  struct Step {
    long preset;
    bool linked;
  };
  // The order covers linking, staying linked across a reload, and unlinking again.
  for (const Step s : {Step{5, false}, Step{6, true}, Step{6, true}, Step{5, false}}) {
    SCOPED_TRACE(s.preset);
    effect->setPresetNo(s.preset);
    // The link state must be right as soon as the load returns, while the button waits for the
    // idle call.
    EXPECT_EQ(editor->linkedState(), s.linked);
    idle();
    EXPECT_EQ(valueOf(kTagLink), s.linked ? 1.f : 0.f);
  }
}

TEST_F(LinkStateTest, AfterAChunkLoadLinkedExactlyWhenTheSidesAgree) {
  AEffect* a = effect->getAeffect();
  const auto chunkOf = [&](bool agree) {
    writePreset(effect->getPresetNo(), agree);
    // Selecting the current preset again loads the rewritten record into the effect, so that the
    // chunk is taken with the wanted sides.
    effect->setPresetNo(effect->getPresetNo());
    void* data = nullptr;
    const VstIntPtr size = a->dispatcher(a, effGetChunk, 0, 0, &data, 0.f);
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Copied because the chunk's memory belongs to the effect and the next request may reuse it.
    return std::vector<unsigned char>(bytes, bytes + size);
  };
  std::vector<unsigned char> apart = chunkOf(false);
  std::vector<unsigned char> together = chunkOf(true);
  // Building the second chunk left the effect with agreeing sides, so every load in this order
  // flips the link state.
  for (auto* chunk : {&apart, &together, &apart}) {
    const bool agree = chunk == &together;
    SCOPED_TRACE(agree);
    a->dispatcher(a, effSetChunk, 0, static_cast<VstIntPtr>(chunk->size()), chunk->data(), 0.f);
    EXPECT_EQ(editor->linkedState(), agree);
    idle();
    EXPECT_EQ(valueOf(kTagLink), agree ? 1.f : 0.f);
  }
}

TEST_F(LinkStateTest, PresetPanelSelectionLinksThroughTheEffect) {
  writePreset(1, true);
  writePreset(2, false);
  effect->setPresetNo(1);
  idle();
  ASSERT_TRUE(editor->linkedState());
  const CRect rocker = editor->panelControl(72)->getViewSize();
  // A click just inside the rocker's right edge steps forward, from preset 1 to 2.
  clickAt(CPoint(rocker.right - 3, rocker.getCenter().y));
  ASSERT_EQ(effect->getPresetNo(), 2);
  EXPECT_FALSE(editor->linkedState());
  idle();
  EXPECT_EQ(valueOf(kTagLink), 0.f);
  // The right feedback is the value that writePreset set apart, so its knob shows that the new
  // preset reached the panel.
  EXPECT_FLOAT_EQ(valueOf(kDlyRFb), qrv::test::records(*effect)[2].value[kDlyRFb]);
}

}  // namespace
}  // namespace qrv::editor::test

// Control routing, driven by scripted mouse input on the offscreen panel and checked through
// what the host receives: automation and edit brackets in order, linked partners, refused
// edits, the square-law strips, the link button's copies and the steppers.
#include <cmath>

#include "tests/editor/support.h"
#include "util/stepped.h"

namespace qrv::editor::test {
namespace {

// Clicks and drags controls with a scripted mouse and compares the host's log with an exact list
// of events. A test sets the starting values through fromHost, idles so that the controls take
// them up, clears the log, acts, and reads edits(). Expected lists are put together from three
// helpers: bracketed is a complete begin, automate and end for one parameter, within puts a begin
// and end around other events, and join strings lists together. Whether the sides are linked is
// settled when the panel opens, so a test picks it by reopening.
constexpr float kTime = 0.25f;  // a two-step mode switch in time mode
constexpr float kNote = 0.75f;  // ... in note mode

class RoutingTest : public EditorTest {
 protected:
  // The panel reopened with the sides agreeing (linked) or not.
  void reopenLinked(bool linked) {
    closePanel();
    agreeSides();
    // The right feedback is put at the far side of the left one, 0.1 or 0.9, so the two differ by
    // at least 0.4 whatever the left holds. It must come after agreeSides and before the opening
    // that compares the sides. The assertion below leaves this helper alone and not the calling
    // test.
    if (!linked) fromHost(kDlyRFb, effect->getParameter(kDlyLFb) > 0.5f ? 0.1f : 0.9f);
    openPanel();
    ASSERT_EQ(editor->linkedState(), linked);
  }
  // The centre of band k of n of a horizontal switch.
  CPoint band(long tag, int k, int n) {
    const CRect r = at(tag).getViewSize();
    return CPoint(r.left + (k + 0.5) * r.getWidth() / n, r.getCenter().y);
  }
};

// Every change of the dragged control is followed by the partner's own complete bracket.
void expectPartnered(const std::vector<HostEvent>& log, int own, int partner, bool mirrored,
                     float last) {
  // The control's own begin and end make 2 events, and a change makes 4: its automation and the
  // partner's begin, automation and end. At least two changes are asked for, hence 10 events.
  ASSERT_GE(log.size(), 2u + 2 * 4);
  EXPECT_EQ(log.front(), began(own));
  EXPECT_EQ(log.back(), ended(own));
  std::size_t i = 1;
  float v = -1;
  // Steps through the groups of four and leaves out the closing event. With 10 events the groups
  // start at 1 and 5 and i ends at 9, the last position. The check after the loop then finds stray
  // events that do not fill a group.
  for (; i + 4 < log.size(); i += 4) {
    ASSERT_EQ(log[i].kind, HostEvent::Kind::Automate);
    ASSERT_EQ(log[i].index, own);
    // Values must rise strictly, so a change sent twice fails, and the drags tested with this have
    // to go upward. Starting from -1 lets a first value of 0 pass.
    EXPECT_GT(log[i].opt, v);
    v = log[i].opt;
    const std::vector<HostEvent> partnerPart(log.begin() + static_cast<long>(i) + 1,
                                             log.begin() + static_cast<long>(i) + 4);
    EXPECT_EQ(partnerPart, bracketed(partner, mirrored ? 1.f - v : v));
  }
  EXPECT_EQ(i, log.size() - 1);
  EXPECT_FLOAT_EQ(v, last);
}

TEST_F(RoutingTest, LinkedKnobDragsRepeatEveryChangeOnThePartnerInABracketOfItsOwn) {
  reopenLinked(true);
  fromHost(kDlyLFbPan, 0.f);
  fromHost(kDlyRFbPan, 1.f);
  fromHost(kDlyLFb, 0.2f);
  fromHost(kDlyRFb, 0.2f);
  idle();
  clearHostLog();
  // Sixty of 200 pixels are 0.3 of the range, from a start at 0. The pans mirror each other, so
  // the partner moves down from 1 and ends at 1 - 0.3 = 0.7.
  drag(kDlyLFbPan, 0, -60, 3);  // a linear knob: 200 pixels for the whole range
  expectPartnered(edits(), kDlyLFbPan, kDlyRFbPan, true, 0.3f);
  EXPECT_FLOAT_EQ(effect->getParameter(kDlyRFbPan), 0.7f);

  clearHostLog();
  // Linking works from right to left too. Forty pixels add 0.2 to the start of 0.2, and the idle
  // after it lets the left knob on the panel show the partner's new value.
  drag(kDlyRFb, 0, -40, 2);
  expectPartnered(edits(), kDlyRFb, kDlyLFb, false, 0.4f);
  idle();
  EXPECT_FLOAT_EQ(valueOf(kDlyLFb), 0.4f);
}

TEST_F(RoutingTest, UnlinkedEditsReachOnlyTheirOwnParameter) {
  reopenLinked(false);
  const float right = effect->getParameter(kDlyRFbPan);
  drag(kDlyLFbPan, 0, -20, 2);
  for (const HostEvent& e : edits()) EXPECT_EQ(e.index, kDlyLFbPan);
  EXPECT_EQ(effect->getParameter(kDlyRFbPan), right);
  clearHostLog();
  click(kDlyLFbInv);
  EXPECT_EQ(edits(), within(kDlyLFbInv, {automated(kDlyLFbInv, 0.75f)}));
}

TEST_F(RoutingTest, ClicksOnButtonsAndSwitches) {
  struct Case {
    const char* what;
    bool linked;
    long tag;
    int band, bands;  // bands 0: a button, clicked at its centre
    std::vector<HostEvent> expected;
  };
  // A button that goes on sends 0.75, the middle of the upper half of a two-step parameter, while
  // the last band of a switch sends 1. With linked sides the partner's bracket lies inside the
  // control's own, after its automation.
  const Case cases[] = {
      {"inversion, linked", true, kDlyLFbInv, 0, 0,
       within(kDlyLFbInv, join({{automated(kDlyLFbInv, 0.75f)}, bracketed(kDlyRFbInv, 0.75f)}))},
      {"delay inversion, linked, right side", true, kDlyRDlyInv, 0, 0,
       within(kDlyRDlyInv, join({{automated(kDlyRDlyInv, 0.75f)}, bracketed(kDlyLDlyInv, 0.75f)}))},
      {"section on", true, kFltOn, 0, 0, within(kFltOn, {automated(kFltOn, 0.75f)})},
      {"filter type", true, kFltType, 2, 3, within(kFltType, {automated(kFltType, 1.f)})},
      {"reverb type", false, kRvbType, 1, 2, within(kRvbType, {automated(kRvbType, 1.f)})},
      {"LFO mode has no partner", true, kModLfoMode, 1, 2,
       within(kModLfoMode, {automated(kModLfoMode, 1.f)})},
      {"range, linked", true, kDlyLRange, 2, 3,
       within(kDlyLRange, join({{automated(kDlyLRange, 1.f)}, bracketed(kDlyRRange, 1.f)}))},
      {"mode, linked, right side", true, kDlyRMode, 1, 2,
       within(kDlyRMode, join({{automated(kDlyRMode, 1.f)}, bracketed(kDlyLMode, 1.f)}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new effect with the values a click will change set to their lower step, so
    // that a click means a step up. The delays are put in time mode because a range edit is
    // refused in note mode.
    makeEffect();
    fromHost(kFltOn, 0.f);
    fromHost(kFltType, 0.f);
    fromHost(kRvbType, 0.f);
    fromHost(kModLfoMode, 0.f);
    fromHost(kDlyLFbInv, 0.f);
    fromHost(kDlyRDlyInv, 0.f);
    fromHost(kDlyLMode, kTime);
    fromHost(kDlyRMode, kTime);
    fromHost(kDlyLRange, long2float(0, 3));
    openPanel();
    reopenLinked(c.linked);
    clearHostLog();
    if (c.bands == 0)
      click(c.tag);
    else
      clickAt(band(c.tag, c.band, c.bands));
    EXPECT_EQ(edits(), c.expected);
  }
}

TEST_F(RoutingTest, LinkButtonCopiesLeftToRightInOrderAndOffSendsNothing) {
  reopenLinked(false);
  // Left and right apart in every pair, left in time mode.
  const std::pair<int, float> left[] = {
      {kDlyLFb, 0.31f},     {kDlyLFbPan, 0.22f}, {kDlyLFbInv, 0.75f},
      {kDlyLDlyInv, 0.75f}, {kDlyLMode, kTime},  {kDlyLRange, long2float(2, 3)},
      {kDlyLNum, 0.5f},     {kDlyLDen, 0.6f},    {kDlyLTime, 0.42f}};
  const std::pair<int, float> right[] = {
      {kDlyRFb, 0.8f},    {kDlyRFbPan, 0.1f}, {kDlyRFbInv, 0.25f}, {kDlyRDlyInv, 0.25f},
      {kDlyRMode, kNote}, {kDlyRNum, 0.1f},   {kDlyRDen, 0.1f}};
  for (auto [i, v] : left) fromHost(i, v);
  for (auto [i, v] : right) fromHost(i, v);
  // Reopening makes the editor compare the sides with the new values, and they must differ for the
  // click to switch the link on.
  closePanel();
  openPanel();
  ASSERT_FALSE(editor->linkedState());
  // The expected copies are read back from the effect rather than taken from the literals above,
  // so they hold what the effect made of those values.
  const auto p = [&](int i) { return effect->getParameter(i); };
  // The order matters because the right side starts in note mode. Going back to time mode makes
  // the effect choose range and time anew, and a range change rescales the time. Mode therefore
  // comes first, then range, with time last, or a later step would overwrite an earlier copy. The
  // pan is copied mirrored.
  const std::vector<HostEvent> copies = join({
      bracketed(kDlyRFb, p(kDlyLFb)),
      bracketed(kDlyRFbPan, 1.f - p(kDlyLFbPan)),
      bracketed(kDlyRFbInv, p(kDlyLFbInv)),
      bracketed(kDlyRDlyInv, p(kDlyLDlyInv)),
      bracketed(kDlyRMode, p(kDlyLMode)),
      bracketed(kDlyRRange, p(kDlyLRange)),
      bracketed(kDlyRNum, p(kDlyLNum)),
      bracketed(kDlyRDen, p(kDlyLDen)),
      bracketed(kDlyRTime, p(kDlyLTime)),
  });
  click(kTagLink);
  EXPECT_EQ(edits(), within(kTagLink, copies));
  EXPECT_TRUE(editor->linkedState());
  EXPECT_TRUE(effect->isLinked());  // mode before range before time: the right side took all
  idle();
  EXPECT_FLOAT_EQ(valueOf(kDlyRFb), 0.31f);
  EXPECT_FLOAT_EQ(valueOf(kDlyRTime), std::sqrt(p(kDlyLTime)));

  clearHostLog();
  click(kTagLink);
  EXPECT_EQ(edits(), within(kTagLink, {}));
  EXPECT_FALSE(editor->linkedState());
  click(kDlyLFbInv);
  // The log was not cleared after the link button went off, so it holds that button's empty
  // bracket and then the inversion alone, with nothing for the right side.
  EXPECT_EQ(edits(),
            join({within(kTagLink, {}), within(kDlyLFbInv, {automated(kDlyLFbInv, 0.25f)})}));
}

TEST_F(RoutingTest, TimeStripsSetThousandthsOfTheSquare) {
  struct Case {
    const char* what;
    bool linked;
    float hostValue;  // p35 set by the host first, the strip following
    float strip;      // -1: the strip as the host value left it
    float expected;
  };
  // The square is cut down to thousandths, not rounded. The root of 0.02 is 0.1414, and its square
  // in float arithmetic lands just below 0.02, so 19.99 thousandths become 19. Likewise 0.7
  // squared comes out just under 0.49 and gives 0.489, while 0.5 squared is exact.
  const Case cases[] = {
      {"a click at 0.02 falls to 0.019", false, 0.02f, -1, 0.019f},
      {"0.6 squared", false, 0.5f, 0.6f, 0.36f},
      {"0.7 squared falls short of 0.49", false, 0.5f, 0.7f, 0.489f},
      {"linked, 0.5", true, 0.1f, 0.5f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fromHost(kDlyLMode, kTime);
    fromHost(kDlyRMode, kTime);
    reopenLinked(c.linked);
    const float right = effect->getParameter(kDlyRTime);
    fromHost(kDlyLTime, c.hostValue);
    if (c.linked) fromHost(kDlyRTime, c.hostValue);
    idle();
    EXPECT_FLOAT_EQ(valueOf(kDlyLTime), std::sqrt(c.hostValue));
    // Sets the strip directly, without a mouse edit, so the effect still holds the host's value
    // when the click reports the strip's position. No idle may come in between, as it would bring
    // the strip back to the effect's value.
    if (c.strip >= 0) at(kDlyLTime).setValue(c.strip);
    clearHostLog();
    click(kDlyLTime);  // a press without moving reports the strip's value
    std::vector<HostEvent> inside{automated(kDlyLTime, c.expected)};
    if (c.linked) inside = join({inside, bracketed(kDlyRTime, c.expected)});
    EXPECT_EQ(edits(), within(kDlyLTime, inside));
    EXPECT_EQ(effect->getParameter(kDlyLTime), c.expected);
    idle();
    if (c.linked) {
      EXPECT_FLOAT_EQ(valueOf(kDlyRTime), c.strip);
    } else {
      // Compared with the value read after the reopening, which agreeSides had already settled.
      EXPECT_EQ(effect->getParameter(kDlyRTime), right);
    }
  }
}

TEST_F(RoutingTest, DraggedStripsSetTheSquareOfWhereTheyEnd) {
  fromHost(kDlyLMode, kTime);
  fromHost(kModLfoMode, kTime);
  fromHost(kDlyLTime, 0.04f);
  fromHost(kModLfoRate, 0.04f);
  idle();
  // A parameter of 0.04 puts the strip at its root, 0.2. The strips move by 0.001 a pixel, so 100
  // pixels add 0.1, half the knobs' effect being 0.5 for the same distance.
  drag(kDlyLTime, 0, -100);  // 0.2 to 0.3
  const float s = valueOf(kDlyLTime);
  EXPECT_NEAR(s, 0.3f, 1e-6);
  // Worked out from the strip's actual value and not from 0.3, because a tiny difference in the
  // float could move the cut to the next thousandth.
  EXPECT_EQ(effect->getParameter(kDlyLTime), std::floor(s * s * 1000.f) / 1000.f);
  clearHostLog();
  drag(kModLfoRate, 0, -100);
  const float r = valueOf(kModLfoRate);
  EXPECT_NEAR(r, 0.3f, 1e-6);
  EXPECT_EQ(effect->getParameter(kModLfoRate), r * r);  // the rate is not rounded
  EXPECT_EQ(edits().back(), ended(kModLfoRate));
}

TEST_F(RoutingTest, EditsRefusedInNoteModeSnapBackAndSendNothing) {
  fromHost(kDlyLMode, kNote);
  fromHost(kModLfoMode, kNote);
  idle();
  const float time = effect->getParameter(kDlyLTime);
  const float range = effect->getParameter(kDlyLRange);
  const float rate = effect->getParameter(kModLfoRate);
  clearHostLog();
  drag(kDlyLTime, 0, -150, 3);
  EXPECT_EQ(edits(), within(kDlyLTime, {}));
  // Checked before the next idle, so it is the refused edit itself that puts the strip back to the
  // root of the unchanged time.
  EXPECT_FLOAT_EQ(valueOf(kDlyLTime), std::sqrt(time));
  clearHostLog();
  // Picks a band other than the current one: the first if the range is at its last step, and
  // otherwise the last. The click is then a real change that the editor has to refuse.
  clickAt(band(kDlyLRange, float2long(range, 3) == 2 ? 0 : 2, 3));
  EXPECT_EQ(edits(), within(kDlyLRange, {}));
  EXPECT_EQ(valueOf(kDlyLRange), range);
  clearHostLog();
  drag(kModLfoRate, 0, -150, 3);
  EXPECT_EQ(edits(), within(kModLfoRate, {}));
  EXPECT_FLOAT_EQ(valueOf(kModLfoRate), std::sqrt(rate));
  idle();
  EXPECT_EQ(effect->getParameter(kDlyLTime), time);
  EXPECT_EQ(effect->getParameter(kModLfoRate), rate);
}

// The effect picks range and time anew when a channel returns to time mode; the panel follows.
TEST_F(RoutingTest, ModeAndRangeSwitchesRefreshRangeAndTimeFromTheEffect) {
  fromHost(kDlyLMode, kTime);
  fromHost(kDlyRMode, kTime);
  fromHost(kDlyLRange, long2float(0, 3));  // 100 ms
  fromHost(kDlyLTime, 0.3f);
  fromHost(kDlyLNum, long2float(0, 5));  // 1/4 at 120 BPM: 500 ms
  fromHost(kDlyLDen, long2float(3, 13));
  reopenLinked(true);
  // To note mode and back to time mode. The 500 ms of the quarter note do not fit the 100 ms
  // range, so the effect takes the 1000 ms range with the time at 0.5.
  clickAt(band(kDlyLMode, 1, 2));
  clickAt(band(kDlyLMode, 0, 2));
  idle();
  EXPECT_EQ(effect->getParameter(kDlyLRange), long2float(1, 3));
  EXPECT_FLOAT_EQ(effect->getParameter(kDlyLTime), 0.5f);
  // The right-hand controls are checked against the right-hand parameters, so this covers both the
  // linked edit and the refresh of the panel.
  for (long tag : {kDlyLRange, kDlyRRange})
    EXPECT_EQ(valueOf(tag), effect->getParameter(static_cast<int>(tag))) << tag;
  for (long tag : {kDlyLTime, kDlyRTime})
    EXPECT_EQ(valueOf(tag), std::sqrt(effect->getParameter(static_cast<int>(tag)))) << tag;

  clearHostLog();
  clickAt(band(kDlyLRange, 2, 3));  // to 5000 ms: the time is rescaled
  EXPECT_EQ(edits(),
            within(kDlyLRange, join({{automated(kDlyLRange, 1.f)}, bracketed(kDlyRRange, 1.f)})));
  idle();
  // The delay stays at 500 ms when the range grows from 1000 to 5000 ms, so the time drops from
  // 0.5 to 500 / 5000 = 0.1.
  EXPECT_FLOAT_EQ(effect->getParameter(kDlyLTime), 0.1f);
  EXPECT_FLOAT_EQ(valueOf(kDlyLTime), std::sqrt(0.1f));
  EXPECT_FLOAT_EQ(valueOf(kDlyRTime), std::sqrt(effect->getParameter(kDlyRTime)));
}

TEST_F(RoutingTest, SteppersStepTheirTargetWithWrapRoundAndTheLfoRateArithmetic) {
  const float invLn16 = 1.f / std::log(16.f);
  // Turns a rate in Hz into the parameter, ln(1 + Hz) / ln 16. No rate at all would be 0, and 15
  // Hz gives ln 16 / ln 16 = 1, the top of the range.
  const auto rateValue = [&](float hz) { return std::log(1.f + hz) * invLn16; };
  struct Case {
    const char* what;
    long tag;
    unsigned modifiers;
    float mode;  // of the stepper's mode switch
    int target;
    float start;
    float expected;
    bool linked;
  };
  const unsigned shift = gui::kModShift;
  const unsigned command = gui::kModControl;
  // In note mode a plain click steps up and Shift or Command steps down, wrapping at the ends. In
  // time mode the tag gives the direction, 62, 64 and 66 down and 63, 65 and 67 up, with 0.001 for
  // a plain click and 0.01 with Shift. The rate moves by 0.001 Hz: 0.0105 - 0.001 would be 0.0095
  // and is held at 0.01, and 14.9995 + 0.001 is held at 15.
  const Case cases[] = {
      {"numerator up", 62, 0, kNote, kDlyLNum, long2float(0, 5), long2float(1, 5), false},
      {"numerator, Shift: down, wraps to the fifth", 62, shift, kNote, kDlyLNum, long2float(0, 5),
       long2float(4, 5), false},
      {"denominator, Command: down, wraps to the thirteenth", 63, command, kNote, kDlyLDen,
       long2float(0, 13), long2float(12, 13), false},
      {"denominator up wraps to the first", 63, 0, kNote, kDlyLDen, long2float(12, 13),
       long2float(0, 13), false},
      {"right numerator, linked", 64, 0, kNote, kDlyRNum, long2float(2, 5), long2float(3, 5), true},
      {"time up, Command, stops at 1", 63, command, kTime, kDlyLTime, 0.95f, 1.f, false},
      {"time down, Command, stops at 0", 62, command, kTime, kDlyLTime, 0.05f, 0.f, false},
      {"time down a thousandth", 62, 0, kTime, kDlyLTime, 0.5f, 0.5f - 0.001f, false},
      {"right time up, Shift, linked", 65, shift, kTime, kDlyRTime, 0.5f, 0.5f + 0.01f, true},
      {"rate down to its floor", 66, 0, kTime, kModLfoRate, rateValue(0.0105f), rateValue(0.01f),
       false},
      {"rate down, Command changes nothing", 66, command, kTime, kModLfoRate, rateValue(0.0105f),
       rateValue(0.01f), false},
      {"rate up to 15 Hz", 67, 0, kTime, kModLfoRate, rateValue(14.9995f), 1.f, false},
      {"rate up, Shift changes nothing", 67, shift, kTime, kModLfoRate, rateValue(14.9995f), 1.f,
       false},
      {"rate up a thousandth", 67, 0, kTime, kModLfoRate, rateValue(2.f),
       std::log(1.f + ((std::pow(16.f, rateValue(2.f)) - 1.f) + 0.001f)) * invLn16, false},
      {"LFO numerator", 66, 0, kNote, kModLfoNum, long2float(4, 5), long2float(0, 5), false},
      {"LFO denominator, Shift", 67, shift, kNote, kModLfoDen, long2float(5, 13), long2float(4, 13),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool lfo = c.tag >= 66;
    const bool left = c.tag == 62 || c.tag == 63;
    reopenLinked(c.linked);
    // The stepper's target depends on its channel's mode, so the mode is set before the start
    // value. In linked cases the other side gets the same mode and start value, which keeps the
    // two in agreement.
    fromHost(lfo ? kModLfoMode : (left ? kDlyLMode : kDlyRMode), c.mode);
    if (c.linked) fromHost(left ? kDlyRMode : kDlyLMode, c.mode);
    fromHost(c.target, c.start);
    // Covers the two targets that the linked cases use, the right numerator and the right time. A
    // linked case with another target needs its partner added here.
    const int partner = c.target == kDlyRNum ? kDlyLNum : kDlyLTime;
    if (c.linked) fromHost(partner, c.start);
    idle();
    clearHostLog();
    click(c.tag, c.modifiers);
    std::vector<HostEvent> inside = bracketed(c.target, c.expected);
    if (c.linked) inside = join({inside, bracketed(partner, c.expected)});
    // The outer bracket carries the stepper's own tag, and the parameter it changes has a bracket
    // inside, followed by the partner's when linked.
    EXPECT_EQ(edits(), within(c.tag, inside));
    EXPECT_EQ(effect->getParameter(c.target), c.expected);
  }
}

TEST_F(RoutingTest, BypassDrivesTheLampAndTheTempoStripSetsTheTempoWithoutAutomation) {
  fromHost(kMainBypass, 0.f);
  idle();
  click(kMainBypass);
  EXPECT_EQ(edits(), within(kMainBypass, {automated(kMainBypass, 0.75f)}));
  // The click first leaves the lamp at one minus the bypass value, 0.25. The next idle replaces
  // this with fully off, because the effect is bypassed.
  EXPECT_FLOAT_EQ(valueOf(kTagBypassLamp), 0.25f);
  idle();
  EXPECT_EQ(valueOf(kTagBypassLamp), 0.f);

  clearHostLog();
  const float s = valueOf(kTagTempo);
  drag(kTagTempo, 0, -100);
  const float shown = valueOf(kTagTempo);
  // From 120 BPM the strip goes from 0.4932 to 0.5932. Its square, 0.3519, is the tempo, which
  // makes 370 * 0.3519 + 30, about 160 BPM. The host sees the bracket but no automation inside it.
  EXPECT_NEAR(shown, s + 0.1f, 1e-5);
  EXPECT_EQ(edits(), within(kTagTempo, {}));
  EXPECT_FLOAT_EQ(effect->getTempo(), shown * shown);
  EXPECT_FLOAT_EQ(effect->getBpm(), 370.f * shown * shown + 30.f);
}

TEST_F(RoutingTest, PresetPanelControlsSendNothingOfTheirOwn) {
  const long before = effect->getPresetNo();
  const CRect rocker = editor->panelControl(72)->getViewSize();
  // Three pixels in from the right edge hits the half of the rocker that goes to the next preset.
  clickAt(CPoint(rocker.right - 3, rocker.getCenter().y));
  EXPECT_EQ(effect->getPresetNo(), before + 1);
  EXPECT_TRUE(edits().empty());
}

TEST_F(RoutingTest, TheEditTagFollowsTheBracketOfTheControlItOpened) {
  EXPECT_EQ(editor->getEditTag(), -1);
  const CPoint p = centre(kFltCutoff);
  input->move(p);
  input->press(p);
  EXPECT_EQ(editor->getEditTag(), kFltCutoff);
  // An end call for a control that did not open the current bracket must leave the tag alone. The
  // tag goes back to -1, meaning no edit in progress, when the held control is released.
  editor->controlEndEdit(&at(kFltType));  // another control's bracket ends
  EXPECT_EQ(editor->getEditTag(), kFltCutoff);
  input->release(p);
  EXPECT_EQ(editor->getEditTag(), -1);
}

}  // namespace
}  // namespace qrv::editor::test

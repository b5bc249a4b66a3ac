// The editor object and the panel it builds: geometry and order of the 64 controls, their
// settings and first values, the bitmaps' references, and closing.
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "editor/widgets/cabout.h"
#include "editor/widgets/cinvisibleslider.h"
#include "editor/widgets/qrvkickbutton.h"
#include "editor/widgets/qrvonoffbutton.h"
#include "editor/widgets/qrvswitch.h"
#include "editor/widgets/qrvswitchvert.h"
#include "resources/art/bitmap_table.h"
#include "tests/editor/support.h"

namespace qrv::editor::test {
namespace {

// Checks the panel that the fixture has opened against tables of expected values. The main table
// lists the controls in creation order, and expectedRect and isKind turn its rows into a rectangle
// and a class to compare with the frame's views. Tests about opening close the panel first, set
// parameters on the effect and open it again, because the panel takes up the effect's values at
// that moment. The last tests repeat open, idle and close or call them out of turn, and look at
// whether the frame and the control pointers are gone.
enum class Kind { Knob, OnOff, Switch, VertSwitch, Film, Kick, Strip, About };

// A dynamic_cast also accepts classes derived from the one named, so this asks whether the view is
// of that kind, not of exactly that class. A null view gives a null cast and so false. The return
// after the switch covers a value outside the enumerators; without a default label the compiler
// can warn when a new Kind has no case.
bool isKind(const CView* v, Kind k) {
  switch (k) {
    case Kind::Knob:
      return dynamic_cast<const CAnimKnob*>(v) != nullptr;
    case Kind::OnOff:
      return dynamic_cast<const QRVOnOffButton*>(v) != nullptr;
    case Kind::Switch:
      return dynamic_cast<const QRVSwitch*>(v) != nullptr;
    case Kind::VertSwitch:
      return dynamic_cast<const QRVSwitchVert*>(v) != nullptr;
    case Kind::Film:
      return dynamic_cast<const CMovieBitmap*>(v) != nullptr;
    case Kind::Kick:
      return dynamic_cast<const QRVKickButton*>(v) != nullptr;
    case Kind::Strip:
      return dynamic_cast<const CInvisibleSlider*>(v) != nullptr;
    case Kind::About:
      return dynamic_cast<const CAbout*>(v) != nullptr;
  }
  return false;
}

// A control at (x, y) showing one image of the art table's bitmap; or a whole rectangle.
struct Row {
  long tag;
  Kind kind;
  CCoord x, y;
  // Zero also means that x and y are unused. Other values are resource ids in the art table, which
  // then supplies the size.
  int bitmap;  // 0: the rectangle below
  CRect whole;
};

// The height is that of one frame, not of the whole film strip. Tag 3 at (162, 29) has images 36
// high, so its bottom edge is at 65. The id has to be one the table holds, since the index is used
// here without a check.
CRect expectedRect(const Row& r) {
  if (r.bitmap == 0) return r.whole;
  const art::Bitmap& b = art::kBitmaps[static_cast<std::size_t>(art::bitmapIndex(r.bitmap))];
  return CRect(r.x, r.y, r.x + b.width, r.y + b.frameHeight);
}

// Creation order, which is also the order of drawing and of hits.
const Row kRows[] = {
    {3, Kind::Knob, 162, 29, 130, {}},
    {5, Kind::Knob, 209, 29, 130, {}},
    {4, Kind::Knob, 162, 93, 131, {}},
    {6, Kind::Knob, 209, 93, 131, {}},
    {16, Kind::Knob, 486, 29, 132, {}},
    {15, Kind::Knob, 440, 28, 133, {}},
    {13, Kind::Knob, 533, 29, 134, {}},
    {11, Kind::Knob, 392, 93, 135, {}},
    {12, Kind::Knob, 439, 93, 136, {}},
    {47, Kind::Knob, 486, 93, 137, {}},
    {22, Kind::Knob, 532, 93, 137, {}},
    {21, Kind::Knob, 600, 29, 138, {}},
    {0, Kind::Knob, 672, 29, 139, {}},
    {2, Kind::Knob, 719, 29, 139, {}},
    {1, Kind::Knob, 766, 29, 139, {}},
    {17, Kind::Knob, 599, 93, 140, {}},
    {18, Kind::Knob, 646, 93, 141, {}},
    {39, Kind::Knob, 758, 93, 142, {}},
    {40, Kind::Knob, 805, 93, 143, {}},
    {41, Kind::OnOff, 814, 44, 144, {}},
    {50, Kind::OnOff, 67, 70, 149, {}},
    {19, Kind::OnOff, 258, 54, 145, {}},
    {20, Kind::OnOff, 258, 118, 146, {}},
    {7, Kind::OnOff, 258, 27, 147, {}},
    {8, Kind::OnOff, 258, 91, 148, {}},
    {24, Kind::Switch, 87, 25, 150, {}},
    {25, Kind::Switch, 87, 89, 150, {}},
    {30, Kind::Switch, 122, 25, 153, {}},
    {31, Kind::Switch, 122, 89, 153, {}},
    {32, Kind::Switch, 321, 89, 151, {}},
    {23, Kind::Switch, 397, 25, 154, {}},
    {14, Kind::Switch, 397, 55, 154, {}},
    {37, Kind::Switch, 721, 89, 152, {}},
    {38, Kind::Switch, 721, 120, 152, {}},
    {42, Kind::OnOff, 382, 19, 158, {}},
    {43, Kind::OnOff, 585, 19, 157, {}},
    {51, Kind::Film, 657, 18, 159, {}},
    {44, Kind::OnOff, 290, 82, 160, {}},
    {45, Kind::OnOff, 584, 83, 155, {}},
    {46, Kind::OnOff, 697, 82, 161, {}},
    {52, Kind::Film, 298, 26, 165, {}},
    {53, Kind::Film, 314, 26, 164, {}},
    {54, Kind::Film, 330, 26, 164, {}},
    {55, Kind::Film, 347, 26, 164, {}},
    {56, Kind::Film, 311, 40, 163, {}},
    {57, Kind::Film, 327, 40, 163, {}},
    {58, Kind::Film, 343, 40, 163, {}},
    {59, Kind::Film, 311, 30, 166, {}},
    {60, Kind::Film, 327, 30, 166, {}},
    {61, Kind::Film, 344, 30, 166, {}},
    {62, Kind::Kick, 91, 50, 168, {}},
    {63, Kind::Kick, 127, 50, 167, {}},
    {64, Kind::Kick, 91, 114, 170, {}},
    {65, Kind::Kick, 128, 114, 169, {}},
    {66, Kind::Kick, 305, 114, 172, {}},
    {10, Kind::Strip, 0, 0, 0, {327, 114, 341, 134}},
    {67, Kind::Kick, 341, 114, 171, {}},
    {9, Kind::VertSwitch, 370, 81, 174, {}},
    {35, Kind::Strip, 0, 0, 0, {113, 48, 124, 70}},
    {36, Kind::Strip, 0, 0, 0, {113, 112, 124, 134}},
    {49, Kind::Strip, 0, 0, 0, {293, 21, 364, 46}},
    {68, Kind::Film, 43, 23, 173, {}},
    {69, Kind::Film, 43, 87, 173, {}},
    {70, Kind::About, 0, 0, 0, {307, 51, 352, 75}},
};

using PanelTest = EditorTest;

// The panel is closed first so that the answer cannot come from an open frame. The two assertions
// stop the test before the pointer is read if the call fails or leaves it null.
TEST_F(PanelTest, TheRectangleIsThePanelsBeforeAnyWindowOpens) {
  closePanel();
  ERect* r = nullptr;
  AEffect* a = effect->getAeffect();
  ASSERT_EQ(a->dispatcher(a, effEditGetRect, 0, 0, &r, 0.f), 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->right - r->left, 875);
  EXPECT_EQ(r->bottom - r->top, 171);
  EXPECT_TRUE(a->flags & effFlagsHasEditor);
}

TEST_F(PanelTest, ControlsLieInCreationOrderWithTheirTagsClassesAndRectangles) {
  // Ties the table to the number of controls at compile time. It also keeps kRows[i] in the loop
  // below within the array, since that loop runs to kNumControls and not to the table's end.
  static_assert(std::size(kRows) == kNumControls);
  CFrame* frame = editor->getFrame();
  ASSERT_GE(frame->getNbViews(), kNumControls + 19);  // then the preset panel
  for (long i = 0; i < kNumControls; ++i) {
    const Row& row = kRows[i];
    SCOPED_TRACE("tag " + std::to_string(row.tag));
    CView* view = frame->getView(i);
    // The same object must be found in two ways, by its position in the frame and by its tag. This
    // catches a control that was created in the right place but stored under the wrong tag.
    EXPECT_EQ(view, &at(row.tag));
    EXPECT_TRUE(isKind(view, row.kind));
    EXPECT_EQ(view->getViewSize(), expectedRect(row));
    EXPECT_EQ(at(row.tag).getListener(), static_cast<CControlListener*>(editor));
  }
  // What follows the table's controls belongs to the preset panel. Its views are held only to
  // being controls with tags from 71 to 89, which is 19 tags; their order and places are not
  // looked at here.
  for (long i = kNumControls; i < frame->getNbViews(); ++i) {
    const auto* c = dynamic_cast<const CControl*>(frame->getView(i));
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->getTag(), 71);
    EXPECT_LE(c->getTag(), 89);
  }
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 875, 171));
}

TEST_F(PanelTest, ImageGeometryOfFilmStripsAndSwitches) {
  struct Case {
    long tag;
    long images;
    CCoord height;
  };
  const Case cases[] = {{3, 101, 36}, {15, 101, 37}, {11, 101, 36}, {24, 2, 13},
                        {30, 3, 13},  {32, 2, 12},   {23, 3, 11},   {38, 2, 12},
                        {51, 2, 12},  {52, 13, 16},  {53, 11, 16},  {56, 2, 2},
                        {59, 2, 8},   {62, 2, 20},   {9, 5, 56},    {68, 21, 45}};
  // A view that is not a multi-image control gives a null cast, and the assertion ends the test
  // before the two calls on it. The height is that of a single image, the figure that expectedRect
  // takes from the art table for the same control.
  for (const Case& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag));
    const auto* multi = dynamic_cast<const IMultiBitmapControl*>(ctl(c.tag));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->getNumSubPixmaps(), c.images);
    EXPECT_EQ(multi->getHeightOfOneImage(), c.height);
  }
}

TEST_F(PanelTest, DefaultsWheelIncrementsAndKnobZoom) {
  const float none = 0.5f;  // the toolkit's own default, left alone
  struct Case {
    long tag;
    float defaultValue;
    float wheel;  // 0: not looked at
  };
  const Case cases[] = {
      {3, 0.f, 1.f / 32},
      {6, 1.f, 1.f / 32},
      {15, 1.f, 1.f / 32},
      {13, 0.5f, 1.f / 32},
      {47, 11.f / 111, 1.f / 32},
      {22, 11.f / 111, 1.f / 32},
      {12, 1.f, 1.f / 32},
      {40, 0.f, 1.f / 32},
      {41, none, 0},
      {50, 1.f, 0},
      {19, 0.f, 0},
      {8, 0.f, 0},
      {24, 0.f, 0},
      {30, 1.f, 0},
      {31, 1.f, 0},
      {38, 0.f, 0},
      {42, none, 0},
      {10, 0.5f, 1.f / 128},
      {35, none, 0.0008f},
      {36, none, 0.0008f},
      {49, none, 1.f / 925},
  };
  // A wheel of 0 in a row skips the increment check, so such a row tests the default value alone.
  // Rows with the default of 0.5 named none show that the editor set nothing of its own there.
  for (const Case& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag));
    EXPECT_FLOAT_EQ(at(c.tag).getDefaultValue(), c.defaultValue);
    if (c.wheel != 0) {
      EXPECT_FLOAT_EQ(at(c.tag).getWheelInc(), c.wheel);
    }
  }
  for (const Row& row : kRows) {
    if (row.kind != Kind::Knob) continue;
    const auto* knob = dynamic_cast<const CKnob*>(ctl(row.tag));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getZoomFactor(), 5.f);
  }
  // The drag tests depend on this mode: a linear knob turns a vertical distance into a share of
  // its range, so their expected values can be worked out from pixels.
  EXPECT_EQ(editor->getKnobMode(), kLinearMode);
}

// Each case: parameters set before the panel opens, and what the control then shows.
TEST_F(PanelTest, OpeningShowsTheEffectsCurrentValues) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> params;  // after the sides were made to agree
    long tag;
    float shown;
  };
  // The strips show the square root of the parameter: 0.25 appears as 0.5 and 0.36 as 0.6. At
  // opening the lamp shows one minus the bypass value, so 0.75 gives 0.25. The tempo strip does
  // the same as the others with the tempo's share of its range: 120 BPM is (120 - 30) / 370 =
  // 0.2432, with the root 0.4932.
  const Case cases[] = {
      {"knob", {{kDlyLFb, 0.3f}}, kDlyLFb, 0.3f},
      {"cutoff knob", {{kFltCutoff, 0.8f}}, kFltCutoff, 0.8f},
      {"switch", {{kFltType, 0.5f}}, kFltType, 0.5f},
      {"wave switch", {{kModLfoWave, 0.7f}}, kModLfoWave, 0.7f},
      {"time strip holds the root", {{kDlyLTime, 0.25f}}, kDlyLTime, 0.5f},
      {"rate strip holds the root", {{kModLfoRate, 0.36f}}, kModLfoRate, 0.6f},
      {"bypass button", {{kMainBypass, 0.75f}}, kMainBypass, 0.75f},
      {"lamp, bypass 0.75", {{kMainBypass, 0.75f}}, kTagBypassLamp, 0.25f},
      {"lamp, bypass 0.25", {{kMainBypass, 0.25f}}, kTagBypassLamp, 0.75f},
      {"tempo strip at 120", {}, kTagTempo, std::sqrt(90.f / 370.f)},
      {"link button, sides agree", {}, kTagLink, 1.f},
      {"link button, sides differ", {{kDlyRFb, 0.9f}}, kTagLink, 0.f},
      {"steppers get no value", {{kDlyLTime, 0.5f}}, kTagStepDlyLNum, 0.f},
      {"meters start empty", {}, kTagMeterL, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closePanel();
    // A new effect for each case keeps the parameters of one case out of the next. The case's own
    // values must come after agreeSides, which would otherwise undo the difference that the case
    // with kDlyRFb at 0.9 needs.
    makeEffect();
    agreeSides();
    for (auto [index, value] : c.params) fromHost(index, value);
    ASSERT_TRUE(editor->open(nullptr));  // before the first idle, which sets the lamp anew
    EXPECT_FLOAT_EQ(valueOf(c.tag), c.shown);
  }
  EXPECT_NEAR(std::sqrt(90.f / 370.f), 0.4932f, 1e-4);
}

// The values change while the panel is closed, so the link state has to be worked out at opening.
// With the left pan at 0 the mirrored partner is 1 - 0 = 1: 0.2 on the right breaks the link, and
// 1 restores it.
TEST_F(PanelTest, LinkStateIsTheEffectsTestAtEveryOpening) {
  closePanel();
  agreeSides();
  openPanel();
  EXPECT_TRUE(editor->linkedState());
  closePanel();
  fromHost(kDlyRFbPan, 0.2f);  // pans mirror each other: 0 on the left wants 1 on the right
  openPanel();
  EXPECT_FALSE(editor->linkedState());
  EXPECT_EQ(valueOf(kTagLink), 0.f);
  closePanel();
  fromHost(kDlyRFbPan, 1.f);
  openPanel();
  EXPECT_TRUE(editor->linkedState());
  EXPECT_EQ(valueOf(kTagLink), 1.f);
}

TEST_F(PanelTest, EveryBitmapEndsWithTheReferencesOfTheViewsShowingIt) {
  CFrame* frame = editor->getFrame();
  std::map<CBitmap*, long> holders;
  std::set<int> ids;
  // Counts how many views show each bitmap object and collects the resource ids seen. Views
  // without a background are skipped, and the frame's own background is counted along with those
  // of its views.
  const auto count = [&](CBitmap* b) {
    if (!b) return;
    ++holders[b];
    ids.insert(b->getResourceDescription().id);
  };
  count(frame->getBackground());
  for (long i = 0; i < frame->getNbViews(); ++i) count(frame->getView(i)->getBackground());
  for (const auto& [bitmap, n] : holders) {
    SCOPED_TRACE("bitmap " + std::to_string(bitmap->getResourceDescription().id));
    // Equality means that no reference is left over from building the panel. If the editor kept
    // the one a bitmap is created with, the count would be one above the number of views and the
    // bitmap would outlive the frame.
    EXPECT_EQ(bitmap->getNbReference(), n);
    EXPECT_TRUE(bitmap->isLoaded());
  }
  for (int id : kBitmapIds) EXPECT_TRUE(ids.count(id)) << id;
  // No row of the control table uses 156 or 162, and this extends the check to the preset panel
  // and the frame's background.
  EXPECT_FALSE(ids.count(156));
  EXPECT_FALSE(ids.count(162));
}

TEST_F(PanelTest, CloseForgetsEveryControlAndTheFrame) {
  closePanel();
  EXPECT_EQ(editor->getFrame(), nullptr);
  // The range has gaps: 26 to 29, 33, 34 and 48 belong to no row of the table. The loop still asks
  // for them, since a closed panel must answer null for a tag whether or not it ever had a
  // control.
  for (long tag = 0; tag <= kLastEditorTag; ++tag) EXPECT_EQ(ctl(tag), nullptr) << tag;
  for (long tag = 71; tag <= 89; ++tag) EXPECT_EQ(editor->panelControl(tag), nullptr) << tag;
  // Idle, mirror and a second close with the window closed touch nothing.
  fromHost(kDlyLFb, 0.4f);
  idle();
  editor->close();
  EXPECT_EQ(editor->getFrame(), nullptr);
}

// In the address-sanitizer build the leak check at exit turns any view, bitmap or frame that a
// close does not release into a failure of this program.
TEST_F(PanelTest, AHundredOpenAndCloseCyclesWithUseInBetween) {
  for (int cycle = 0; cycle < 100; ++cycle) {
    // The fixture starts with an open panel, so a cycle begins by closing. The click, the host
    // change and the idle call between opening and the next close make the panel redraw and take
    // up values before it is torn down.
    closePanel();
    EXPECT_EQ(editor->getFrame(), nullptr);
    openPanel();
    ASSERT_NE(editor->getFrame(), nullptr);
    click(kModOn);
    fromHost(kDlyLFb, cycle / 100.f);
    idle();
  }
}

TEST_F(PanelTest, AnEditorNeverOpenedClosesSafely) {
  closePanel();
  // makeEffect supplies an editor that has had no open call, so close and idle run here without a
  // frame ever having existed.
  makeEffect();
  editor->close();
  editor->idle();
  EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(PanelTest, OpeningTwiceWithoutACloseBuildsOnePanel) {
  ASSERT_TRUE(editor->open(nullptr));
  EXPECT_NE(editor->getFrame(), nullptr);
  EXPECT_EQ(editor->getFrame()->getView(0), ctl(kDlyLFb));
  // The scripted input works on the platform frame it was given. After the second open it is made
  // again from the current frame, so that the click below reaches the panel that is now shown.
  input = std::make_unique<gui::ScriptedInput>(editor->getFrame()->platformFrame());
  idle();
  click(kMainBypass);
  EXPECT_EQ(effect->getParameter(kMainBypass), 0.75f);
  // An exact count, where the order test accepts more: a second set of controls in the same frame
  // would show up here.
  EXPECT_EQ(editor->getFrame()->getNbViews(), kNumControls + 19);
}

// A host that never closed the editor window before closing the plug-in.
TEST_F(PanelTest, TheEffectMayGoWhileThePanelIsOpen) {
  drag(kMainIn, 0, -20);
  clickAt(editor->panelControl(71)->getViewSize().getCenter());  // the name field takes the keys
  idle();
  // The input refers to the panel's frame, so it goes before the effect, and the host lets go of
  // the effect while that still exists. Destroying the effect takes the editor with it, so the
  // fixture's pointer is cleared to keep the teardown from using it.
  input.reset();
  host.detach(effect->getAeffect());
  effect.reset();  // under the address sanitizer: nothing of the panel is used after it went
  editor = nullptr;
}

}  // namespace
}  // namespace qrv::editor::test

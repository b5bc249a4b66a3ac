// The editor tests' fixture: an effect with its editor, the panel open offscreen, scripted mouse
// input, a fake clock, host automation, MIDI and audio, and the host's record of what the panel
// reported.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "effect/qrv.h"
#include "host/testhost.h"
#include "platform/gui/clock.h"
#include "platform/gui/gen4/vstgui.h"
#include "platform/gui/scriptedinput.h"
#include "tests/common/temphome.h"

namespace qrv::editor::test {

using host::HostEvent;

using qrv::test::TempHome;  // a fresh configuration folder: no stored defaults

// The image a film strip of `images` images shows for its value, as the toolkit draws it.
int imageOf(const CControl* c, int images);
// What the ten readout elements show: digits, '-' and '+' for the signs, ' ' for a blank
// position, '.' for a point and '|' for a mark after a position: "120.0", "+12.0", "75|25",
// "3 |16".
std::string readoutText(const Editor& editor);

inline HostEvent automated(int index, float value) { return HostEvent::automate(index, value); }
inline HostEvent began(int index) { return HostEvent::beginEdit(index); }
inline HostEvent ended(int index) { return HostEvent::endEdit(index); }
// A change in a bracket of its own.
std::vector<HostEvent> bracketed(int index, float value);
// `inside` wrapped in the bracket of a control's tag.
std::vector<HostEvent> within(long tag, const std::vector<HostEvent>& inside);
std::vector<HostEvent> join(std::initializer_list<std::vector<HostEvent>> parts);

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void makeEffect();
  void deleteEffect();
  void openPanel();
  void closePanel();
  void idle() { editor->idle(); }

  CControl* ctl(long tag) const { return editor->control(tag); }
  // The control of a tag, which must exist.
  CControl& at(long tag) const;
  float valueOf(long tag) const { return at(tag).getValue(); }
  CPoint centre(long tag) const { return at(tag).getViewSize().getCenter(); }
  // The mouse moves there and clicks.
  void click(long tag, unsigned modifiers = 0);
  void clickAt(const CPoint& where, unsigned modifiers = 0);
  void hover(const CPoint& where);
  // Pressed at the control's centre, moved by (dx, dy) in `steps` moves, released.
  void drag(long tag, CCoord dx, CCoord dy, int steps = 1, unsigned modifiers = 0);

  // As a host automates: through the plug-in's record.
  void fromHost(int index, float value);
  // The right delay channel set like the left one (pan mirrored), as the link button copies.
  void agreeSides();
  // One MIDI control change, on channel 1.
  void controlChange(int cc, int value);
  // One block of a constant level on both inputs.
  void process(float level, int frames = 256);

  // Automation and edit brackets the host received, in order (other requests left out).
  std::vector<HostEvent> edits() const;
  void clearHostLog() { host.clearEvents(); }

  std::unique_ptr<gui::FakeClock> clock;
  std::unique_ptr<TempHome> home;
  host::TestHost host;
  std::unique_ptr<QRV> effect;
  Editor* editor = nullptr;
  std::unique_ptr<gui::ScriptedInput> input;
};

}  // namespace qrv::editor::test

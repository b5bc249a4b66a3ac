/*
 * Writes listener calls as text lines into a shared log and builds and closes the offscreen frame
 * around each test.
 */
#include "tests/gui/support.h"

#include <cstdio>

namespace qrv::gui::test {
namespace {

std::string describe(const CControl* c) { return std::to_string(c->getTag()); }

}  // namespace

void RecordingListener::valueChanged(CControl* c) {
  log.push_back(changed(c->getTag(), c->getValue()));
}
void RecordingListener::controlBeginEdit(CControl* c) { log.push_back("begin " + describe(c)); }
void RecordingListener::controlEndEdit(CControl* c) { log.push_back("end " + describe(c)); }

std::string changed(long tag, float value) {
  char text[64];
  // Four decimals make float values comparable as text: differences below the rounding do not
  // show.
  std::snprintf(text, sizeof text, "changed %ld %.4f", tag, static_cast<double>(value));
  return text;
}

void FrameTest::SetUp() {
  frame = new CFrame(CRect(0, 0, 200, 100), nullptr, &editor);
  frame->setBackgroundColor(kBlackCColor);
  input = std::make_unique<ScriptedInput>(frame->platformFrame());
}

void FrameTest::TearDown() {
  // The input refers to the frame's platform frame, so it goes first. The frame is null if a test
  // has closed it itself.
  input.reset();
  if (frame) frame->close();
}

}  // namespace qrv::gui::test

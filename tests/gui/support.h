// Helpers of the toolkit tests: bitmaps made at run time and registered as resources, a log
// that listener and editor calls write to in order, and an offscreen frame with scripted input.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gen4/vstgui.h"
#include "platform/gui/scriptedinput.h"
#include "tests/gui/bitmaps.h"

namespace qrv::gui::test {

inline std::uint32_t argb(const CColor& c) {
  return (std::uint32_t{c.alpha} << 24) | (std::uint32_t{c.red} << 16) |
         (std::uint32_t{c.green} << 8) | c.blue;
}

using Log = std::vector<std::string>;

struct RecordingListener : CControlListener {
  explicit RecordingListener(Log& log) : log(log) {}
  void valueChanged(CControl* c) override;
  void controlBeginEdit(CControl* c) override;
  void controlEndEdit(CControl* c) override;
  Log& log;
};

struct RecordingEditor : VSTGUIEditorInterface {
  explicit RecordingEditor(Log& log) : log(log) {}
  void beginEdit(long index) override { log.push_back("host begin " + std::to_string(index)); }
  void endEdit(long index) override { log.push_back("host end " + std::to_string(index)); }
  long getKnobMode() const override { return knobMode; }
  Log& log;
  long knobMode = kLinearMode;
};

// "changed <tag> <value with 4 decimals>"
std::string changed(long tag, float value);

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T* add(T* view) {
    frame->addView(view);
    return view;
  }
  // Draws what is dirty, as the editor's idle does.
  void idle() { frame->idle(); }
  std::uint32_t pixel(int x, int y) { return frame->platformFrame().pixel(x, y); }

  Log log;
  RecordingListener listener{log};
  RecordingEditor editor{log};
  CFrame* frame = nullptr;
  std::unique_ptr<ScriptedInput> input;
};

}  // namespace qrv::gui::test

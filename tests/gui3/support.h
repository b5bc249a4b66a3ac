// Helpers of the 3.x-generation toolkit tests: an effect whose host records edit brackets and
// idle calls, a listener that logs reports, and an offscreen frame driven poll by poll.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gen3/vstgui.h"
#include "platform/gui/scriptedinput.h"
#include "tests/gui/bitmaps.h"

namespace qrv::gui::test3 {

using test::addStrip;
using test::stripIndexOf;

using Log = std::vector<std::string>;

// "changed <tag> <value with 4 decimals>"
std::string changed(long tag, float value);

struct RecordingListener : CControlListener {
  explicit RecordingListener(Log& log) : log(log) {}
  void valueChanged(CDrawContext* context, CControl* c) override;
  long controlModifierClicked(CDrawContext* context, CControl* c, long buttons) override;
  Log& log;
  long takeModifierClicks = 0;
};

// An effect whose host callback logs begin and end of edits and counts its idle calls.
class HostedEffect : public AudioEffectX {
 public:
  explicit HostedEffect(Log& log);
  ~HostedEffect() override;
  void processReplacing(float** /*in*/, float** /*out*/, VstInt32 /*frames*/) override {}
  Log& log;
  int hostIdles = 0;
  std::function<void()> onHostIdle;
};

class TestEditor : public AEffGUIEditor {
 public:
  explicit TestEditor(AudioEffect* effect) : AEffGUIEditor(effect) {}
  bool open(void* window) override;
  CFrame* f() const { return frame; }
};

class Gen3Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a view to the frame and answers it.
  template <class T>
  T* add(T* view) {
    adopt(view);
    return view;
  }
  void adopt(CView* view) { frame->addView(view); }
  // A press delivered as the window system delivers it: the control's loop runs inside.
  void press(const CPoint& at, unsigned buttons = kMouseLeft, unsigned modifiers = 0) {
    input->press(at, buttons, modifiers);
  }
  std::uint32_t pixel(int x, int y) { return frame->platformFrame().pixel(x, y); }
  void idle() { editor->idle(); }

  Log log;
  RecordingListener listener{log};
  HostedEffect* effect = nullptr;
  TestEditor* editor = nullptr;
  CFrame* frame = nullptr;
  std::unique_ptr<ScriptedInput> input;
  std::unique_ptr<PollScript> polls;
};

}  // namespace qrv::gui::test3

// The widgets' test fixture: an offscreen MyFrame of the panel's size with scripted input, the
// toolkit tests' recording listener and editor, and bitmaps of numbered solid images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/widgets/myframe.h"
#include "platform/gui/gen4/vstgui.h"
#include "platform/gui/scriptedinput.h"
#include "tests/gui/support.h"

namespace qrv::widgets::test {

using gui::ScriptedInput;
using gui::test::changed;
using gui::test::Log;

inline constexpr CRect kPanel(0, 0, 875, 171);

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T* add(T* view) {
    frame->addView(view);
    return view;
  }
  // `count` images of w x imageHeight, image i a solid colour that imageAt recognises. Ids
  // lie outside the panel art's. The fixture releases the bitmap after the frame.
  CBitmap* strip(int id, int w, int imageHeight, int count);
  // Draws what is dirty, as the editor's idle does.
  void idle() { frame->idle(); }
  std::uint32_t pixel(int x, int y) { return frame->platformFrame().pixel(x, y); }
  // The strip image a pixel shows, -1 for none.
  int imageAt(CCoord x, CCoord y) {
    return gui::test::stripIndexOf(pixel(static_cast<int>(x), static_cast<int>(y)));
  }
  // Draws pending areas and forgets which were drawn.
  void settle() {
    idle();
    frame->platformFrame().takePaintedAreas();
  }

  Log log;
  gui::test::RecordingListener listener{log};
  gui::test::RecordingEditor editor{log};
  MyFrame* frame = nullptr;
  std::unique_ptr<ScriptedInput> input;

 private:
  std::vector<CBitmap*> bitmaps;
};

// The edit bracket of a control around what it reports, as the log shows it.
Log bracket(long tag, const Log& inside);

}  // namespace qrv::widgets::test

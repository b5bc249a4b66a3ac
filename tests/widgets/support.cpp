/*
 * Builds and takes down the offscreen panel and supplies the numbered test images and expected log
 * brackets.
 */
#include "tests/widgets/support.h"

#include <mutex>
#include <set>
#include <string>

namespace qrv::widgets::test {

void PanelTest::SetUp() {
  frame = new MyFrame(kPanel, nullptr, &editor);
  frame->setBackgroundColor(kBlackCColor);
  input = std::make_unique<ScriptedInput>(frame->platformFrame());
}

void PanelTest::TearDown() {
  // The input was built on the platform frame, so it goes before the frame closes.
  input.reset();
  if (frame) frame->close();
  for (CBitmap* b : bitmaps) b->forget();
}

CBitmap* PanelTest::strip(int id, int w, int imageHeight, int count) {
  static std::mutex mutex;
  static std::set<int> registered;
  {
    std::lock_guard lock(mutex);
    // The set lasts for the whole process, so an id keeps the size and count of its first use.
    if (registered.insert(id).second) gui::test::addStrip(id, w, imageHeight, count);
  }
  auto* b = new CBitmap(CResourceDescription(id));
  bitmaps.push_back(b);
  return b;
}

Log bracket(long tag, const Log& inside) {
  const std::string t = std::to_string(tag);
  Log out{"begin " + t, "host begin " + t};
  out.insert(out.end(), inside.begin(), inside.end());
  out.push_back("host end " + t);
  out.push_back("end " + t);
  return out;
}

}  // namespace qrv::widgets::test

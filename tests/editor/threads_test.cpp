// The editor's cross-thread calls under stress: host automation with preset loads, MIDI control
// changes, and tempo changes with audio processing, each on a thread of its own, while the
// user-interface thread opens, idles, clicks and closes the offscreen panel thousands of times.
// Built with the thread sanitizer (scripts/test) it must report nothing; in every build, once
// the writers stop, one idle call must leave each control showing its parameter.
#include <cairo.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/resource.h"
#include "resources/art/bitmap_table.h"
#include "resources/panel_art.h"
#include "tests/editor/support.h"

// Decoding the real panel art takes most of an opening; the threads care only about the
// controls, so this program links small stand-ins: the real size where a bitmap is small
// (the buttons, switches and readout, which the clicks below need), one pixel per image
// where it is large (the background, knobs, meters, about picture).
std::span<const qrv::gui::Resource> qrv::panelArtResources() {
  static const std::vector<qrv::gui::Resource> table = [] {
    static std::deque<std::string> names;
    static std::deque<std::vector<unsigned char>> bytes;
    std::vector<qrv::gui::Resource> out;
    for (const qrv::art::Bitmap& b : qrv::art::kBitmaps) {
      const bool small = b.width * b.height() <= 5000;
      const int w = small ? b.width : 1;
      const int h = small ? b.height() : b.frames;
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      std::vector<unsigned char> png;
      cairo_surface_write_to_png_stream(
          s,
          [](void* closure, const unsigned char* data, unsigned int length) {
            auto* v = static_cast<std::vector<unsigned char>*>(closure);
            v->insert(v->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
          },
          &png);
      cairo_surface_destroy(s);
      names.push_back(qrv::gui::bitmapBaseName(b.id) + ".png");
      bytes.push_back(std::move(png));
      out.push_back({names.back().c_str(), bytes.back().data(), bytes.back().size()});
    }
    return out;
  }();
  return table;
}

namespace qrv::editor::test {
namespace {

constexpr int kCycles = 3000;

class ThreadsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    closePanel();
  }
};

TEST_F(ThreadsTest, MirrorTempoAndLinkFromThreeThreadsWhileThePanelOpensAndCloses) {
  // Parameters of one writer each, so that the last value each thread left is well defined.
  const int automated[] = {kMainIn,   kModLfoWave, kMainBypass, kModSource, kDlyLFb,
                           kDlyLTime, kDlyLMode,   kModLfoRate, kDlyLNum};
  const int viaMidi[] = {kMainOut, kFltCutoff, kFltRes, kFltMod, kDlyRFbPan};
  std::vector<int> controllers;
  for (int p : viaMidi) {
    const long cc = effect->getMidiCC(p);
    ASSERT_TRUE(cc >= 0 && cc < 128) << p;
    controllers.push_back(static_cast<int>(cc));
  }
  AEffect* a = effect->getAeffect();
  std::atomic<bool> stop{false};

  std::thread automation([&] {
    for (unsigned i = 0; !stop.load(std::memory_order_relaxed); ++i) {
      const int p = automated[i % std::size(automated)];
      a->setParameter(a, p, static_cast<float>((i * 37) % 101) / 100.f);
      if (i % 97 == 0) effect->setPresetNo(static_cast<long>(i % 7));  // unLink, doLink
    }
  });
  std::thread midi([&] {
    for (unsigned i = 0; !stop.load(std::memory_order_relaxed); ++i) {
      controlChange(controllers[i % controllers.size()], static_cast<int>((i * 13) % 128));
    }
  });
  std::thread tempo([&] {
    std::vector<float> in(64, 0.25f), outL(64), outR(64);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    for (unsigned i = 0; !stop.load(std::memory_order_relaxed); ++i) {
      if (i % 2) {
        effect->setTempo(static_cast<float>(i % 50) / 50.f);
      } else {
        // A host tempo that changes with the block reaches the editor from the audio thread.
        host.setTransport(60.0 + (i % 200), 0.0, kVstTempoValid);
        a->processReplacing(a, inputs, outputs, 64);
      }
    }
  });

  for (int cycle = 0; cycle < kCycles; ++cycle) {
    ASSERT_TRUE(editor->open(nullptr));
    input = std::make_unique<gui::ScriptedInput>(editor->getFrame()->platformFrame());
    idle();
    if (cycle % 4 == 0) click(kTagLink);
    if (cycle % 4 == 1) click(kTagStepDlyRDen);
    if (cycle % 4 == 2) hover(centre(kFltCutoff));
    idle();
    closePanel();
  }
  openPanel();
  idle();
  stop = true;
  automation.join();
  midi.join();
  tempo.join();

  idle();
  // The time strips follow the effect only partly by design; the numerator has no control.
  for (int p : automated) {
    if (p == kDlyLTime || p == kModLfoRate || p == kDlyLNum) continue;
    EXPECT_FLOAT_EQ(valueOf(p), effect->getParameter(p)) << p;
  }
  EXPECT_FLOAT_EQ(valueOf(kModLfoRate), std::sqrt(effect->getParameter(kModLfoRate)));
}

}  // namespace
}  // namespace qrv::editor::test

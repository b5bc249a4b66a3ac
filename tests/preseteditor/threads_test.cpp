// The effect's calls into the panel from other threads while the panel opens and closes.
// Meant for the thread sanitizer build: any touch of a control from those threads is a race.
#include <atomic>
#include <thread>

#include "tests/preseteditor/support.h"

namespace qrv::test {
namespace {

TEST_F(PanelTest, LearnEndsAndHostRenamesFromOtherThreadsNeverReachTheControlsDirectly) {
  std::atomic<bool> stop{false};
  std::atomic<long> midiCalls{0};
  std::atomic<long> hostCalls{0};
  // The thread that delivers MIDI ends learn and forget; the host's thread renames.
  std::thread midi([&] {
    while (!stop) {
      effect->endLearn();
      effect->endCancel();
      ++midiCalls;
    }
  });
  std::thread hostThread([&] {
    long i = 0;
    while (!stop) {
      editor->nameChangedExternal(++i % 2 ? "Alpha" : "Beta");
      ++hostCalls;
    }
  });
  for (int round = 0; round < 300; ++round) {
    openPanel();
    click(rectOf(kTagLearn));
    click(rectOf(kTagForget));
    idle();
    closePanel();
    idle();
  }
  stop = true;
  midi.join();
  hostThread.join();
  EXPECT_GT(midiCalls.load(), 0);
  EXPECT_GT(hostCalls.load(), 0);

  // What is left pending reaches the controls at the next idle of an open panel.
  openPanel();
  click(rectOf(kTagLearn));
  effect->endLearn();
  editor->nameChangedExternal("Final");
  EXPECT_EQ(editor->psLearn->getValue(), 1.f);
  idle();
  EXPECT_EQ(editor->psLearn->getValue(), 0.f);
  EXPECT_STREQ(editor->psName->getText(), "Final");
}

}  // namespace
}  // namespace qrv::test

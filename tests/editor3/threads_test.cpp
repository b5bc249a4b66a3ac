// The 32-bit editor opened, idled and closed over and over while other threads automate, move
// the tempo, drop the link, end learn and rename the preset: nothing but the user-interface
// thread touches a control (run under ThreadSanitizer by the sanitizer builds).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "editor/gen3/editor.h"
#include "effect/params.h"
#include "effect/qrv.h"
#include "host/testhost.h"
#include "tests/common/temphome.h"

namespace qrv::editor::test3 {
namespace {

TEST(Editor32Threads, OpensAndClosesWhileOtherThreadsReachTheEditor) {
  qrv::test::TempHome home{"qrv-editor32-threads"};
  host::TestHost host;
  host.setNoTimeInfo();
  std::unique_ptr<QRV> effect = host::createAttached<QRV>(host);
  auto* editor = dynamic_cast<Editor*>(effect->getEditor());
  ASSERT_NE(editor, nullptr);
  std::atomic<bool> stop{false};
  std::vector<std::thread> others;
  others.emplace_back([&] {
    for (int i = 0; !stop; ++i) editor->setParameter(kMainMix, static_cast<float>(i % 100) / 100);
  });
  others.emplace_back([&] {
    for (int i = 0; !stop; ++i) {
      editor->setTempo(static_cast<float>(i % 50) / 50);
      editor->unLink();
    }
  });
  others.emplace_back([&] {
    while (!stop) {
      editor->endLearn();
      editor->endCancel();
      editor->presetNameChg(0, "name");
    }
  });
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(editor->open(nullptr));
    editor->idle();
    editor->idle();
    editor->close();
  }
  stop = true;
  for (std::thread& t : others) t.join();
  host.detach(effect->getAeffect());
}

}  // namespace
}  // namespace qrv::editor::test3

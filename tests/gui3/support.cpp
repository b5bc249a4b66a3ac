/*
 * Puts what the effect asks of its host and what its controls report into one log, so a test can
 * check their order against each other. The host callback is a plain function without state, so it
 * finds the effect through a file-wide pointer that the constructor sets and the destructor
 * clears; it serves one HostedEffect at a time. SetUp builds from the effect up to the input
 * drivers, and TearDown takes them apart again.
 */
#include "tests/gui3/support.h"

#include <cstdio>

namespace qrv::gui::test3 {
namespace {

HostedEffect* gHosted = nullptr;

VstIntPtr hostCallback(AEffect* /*effect*/, VstInt32 opcode, VstInt32 index, VstIntPtr /*value*/,
                       void* /*ptr*/, float /*opt*/) {
  // Calls made while the base class is being constructed come before the pointer is set and get 0.
  if (!gHosted) return 0;
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterBeginEdit:
      gHosted->log.push_back("host begin " + std::to_string(index));
      return 1;
    case audioMasterEndEdit:
      gHosted->log.push_back("host end " + std::to_string(index));
      return 1;
    case audioMasterIdle:
      ++gHosted->hostIdles;
      if (gHosted->onHostIdle) gHosted->onHostIdle();
      return 1;
    default:
      return 0;
  }
}

}  // namespace

std::string changed(long tag, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "changed %ld %.4f", tag, static_cast<double>(value));
  return text;
}

void RecordingListener::valueChanged(CDrawContext* /*context*/, CControl* c) {
  log.push_back(changed(c->getTag(), c->getValue()));
}

long RecordingListener::controlModifierClicked(CDrawContext* /*context*/, CControl* c,
                                               long buttons) {
  log.push_back("modifier " + std::to_string(c->getTag()) + " " + std::to_string(buttons));
  return takeModifierClicks;
}

HostedEffect::HostedEffect(Log& log) : AudioEffectX(hostCallback, 1, 1), log(log) {
  gHosted = this;
}

HostedEffect::~HostedEffect() { gHosted = nullptr; }

bool TestEditor::open(void* window) {
  AEffGUIEditor::open(window);
  frame = new CFrame(CRect(0, 0, 400, 200), window, this);
  return true;
}

void Gen3Test::SetUp() {
  effect = new HostedEffect(log);
  editor = new TestEditor(effect);  // the effect owns it
  editor->open(nullptr);
  frame = editor->f();
  input = std::make_unique<ScriptedInput>(frame->platformFrame());
  polls = std::make_unique<PollScript>(frame->platformFrame());
}

void Gen3Test::TearDown() {
  // Both drivers were built on the frame's platform frame, so they go before the editor is closed.
  input.reset();
  polls.reset();
  editor->close();
  delete effect;
}

}  // namespace qrv::gui::test3

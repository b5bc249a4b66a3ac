/*
 * Ties an effect, its editor and a host callback together and checks what reaches the host.
 * Scripted input changes the knob or the text field, the control calls valueChanged on the editor,
 * and setParameterAutomated passes tag and value on to hostCallback, which writes them to the log.
 * The callback is a plain function and finds the log through gHostLog, which the fixture sets
 * before making the effect and clears after deleting it.
 */
#include <gtest/gtest.h>

#include "platform/gui/clock.h"
#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

Log* gHostLog = nullptr;

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
  // With no log set the answer is 0 even to audioMasterVersion, so an effect made before gHostLog
  // is set sees a different host.
  if (!gHostLog) return 0;
  if (opcode == audioMasterBeginEdit) gHostLog->push_back("host begin " + std::to_string(index));
  if (opcode == audioMasterEndEdit) gHostLog->push_back("host end " + std::to_string(index));
  if (opcode == audioMasterAutomate) gHostLog->push_back(changed(index, opt));
  return opcode == audioMasterVersion ? 2400 : 0;
}

class Effect : public AudioEffectX {
 public:
  Effect() : AudioEffectX(hostCallback, 1, 4) {}
  void processReplacing(float**, float**, VstInt32) override {}
};

// An editor as a plug-in writes one: the frame in open, a knob reporting to the effect.
class Editor : public AEffGUIEditor, public CControlListener {
 public:
  explicit Editor(AudioEffect* e) : AEffGUIEditor(e) {
    // Set here rather than in open, since the host may ask for the size first.
    rect.right = 875;
    rect.bottom = 171;
  }
  bool open(void* ptr) override {
    AEffGUIEditor::open(ptr);
    frame = new CFrame(CRect(0, 0, 875, 171), ptr, this);
    knob = new CAnimKnob(CRect(100, 100, 120, 120), this, 2, 101, 20, nullptr);
    frame->addView(knob);
    text = new CTextEdit(CRect(200, 10, 300, 25), this, 3, "abc");
    frame->addView(text);
    return true;
  }
  void close() override {
    // The frame goes in the base close and takes its views along; the pointers are dropped first
    // so that none is left dangling.
    knob = nullptr;
    text = nullptr;
    AEffGUIEditor::close();
  }
  void valueChanged(CControl* c) override {
    // The control's tag serves as the parameter index; the effect has 4 parameters, so tags 2 and
    // 3 are in range.
    effect->setParameterAutomated(static_cast<VstInt32>(c->getTag()), c->getValue());
  }
  CAnimKnob* knob = nullptr;
  CTextEdit* text = nullptr;
};

class EditorBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    gHostLog = &log;
    effect = new Effect;
    editor = new Editor(effect);
  }
  void TearDown() override {
    delete effect;  // deletes the editor
    gHostLog = nullptr;
  }
  // Needs an open editor, because getFrame() is dereferenced.
  ScriptedInput input() { return ScriptedInput(editor->getFrame()->platformFrame()); }

  Log log;
  Effect* effect = nullptr;
  Editor* editor = nullptr;
};

TEST_F(EditorBinding, RegistersWithTheEffectAndAnswersItsRectangleBeforeOpening) {
  EXPECT_EQ(effect->getEditor(), editor);
  EXPECT_TRUE(effect->getAeffect()->flags & effFlagsHasEditor);
  ERect* r = nullptr;
  ASSERT_TRUE(editor->getRect(&r));
  EXPECT_EQ(r->right - r->left, 875);
  EXPECT_EQ(r->bottom - r->top, 171);
  EXPECT_FALSE(editor->isOpen());
  editor->idle();  // no frame: nothing happens
  editor->close();
}

TEST_F(EditorBinding, EditBracketsAndAutomationReachTheHostInOrder) {
  editor->setKnobMode(kLinearMode);
  ASSERT_TRUE(editor->open(nullptr));
  ScriptedInput in = input();
  in.press({110, 110});
  in.move({110, 90});
  in.move({110, 70});
  in.release({110, 70});
  // 20 pixels up give 0.1 and 40 give 0.2, so in linear mode the full range takes 200 pixels. The
  // press opens the bracket without reporting a value.
  EXPECT_EQ(log, (Log{"host begin 2", changed(2, 0.1f), changed(2, 0.2f), "host end 2"}));
}

TEST_F(EditorBinding, IdleDrawsWhatChangedAndTicksFollowTheClock) {
  FakeClock clock(5000);
  ASSERT_TRUE(editor->open(nullptr));
  PlatformFrame& p = editor->getFrame()->platformFrame();
  editor->idle();
  EXPECT_EQ(p.takePaintedAreas().size(), 1u);
  editor->idle();
  EXPECT_TRUE(p.takePaintedAreas().empty());
  editor->knob->setValue(0.75f);  // as setParameter from the effect would
  editor->idle();
  // Taking the areas empties the list, so this one holds just what was drawn since the last look:
  // the knob's rectangle.
  EXPECT_EQ(p.takePaintedAreas(), (std::vector<CRect>{CRect(100, 100, 120, 120)}));
  EXPECT_EQ(editor->getTicks(), 5000u);
  clock.advance(17);
  EXPECT_EQ(editor->getTicks(), 5017u);
}

TEST_F(EditorBinding, HostKeysReachTheFieldBeingEdited) {
  ASSERT_TRUE(editor->open(nullptr));
  EXPECT_FALSE(editor->onKeyDown('x', 0, 0));
  input().click({210, 15});
  EXPECT_TRUE(editor->onKeyDown('x', 0, 0));
  EXPECT_TRUE(editor->onKeyDown(0, VKEY_RETURN, 0));
  EXPECT_STREQ(editor->text->getText(), "abcx");
  // The value reported is 0: what changed is the text, which the control holds apart from its
  // value.
  EXPECT_EQ(log, (Log{"host begin 3", changed(3, 0), "host end 3"}));
}

TEST_F(EditorBinding, OpenTwiceAndCloseTwiceAreHarmless) {
  ASSERT_TRUE(editor->open(nullptr));
  ASSERT_TRUE(editor->open(nullptr));
  EXPECT_TRUE(editor->isOpen());
  editor->close();
  editor->close();
  EXPECT_FALSE(editor->isOpen());
  EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(EditorBinding, EffectDeletedWithTheEditorOpenReleasesTheFrame) {
  ASSERT_TRUE(editor->open(nullptr));
  // TearDown deletes the effect and so the editor; LeakSanitizer checks the frame went too.
}

}  // namespace
}  // namespace qrv::gui::test

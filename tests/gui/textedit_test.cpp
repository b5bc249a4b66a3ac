/*
 * Drives a text field through clicks and keys and checks when the typed text becomes the control's
 * text. A click starts editing, keys change a working copy, and Return or a click elsewhere
 * commits it in one edit bracket, while Escape drops it. Until the commit, getText gives the old
 * text and the log stays empty.
 */
#include <gtest/gtest.h>

#include "tests/gui/support.h"

namespace qrv::gui::test {
namespace {

class TextEdit : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    edit = add(new CTextEdit(CRect(10, 10, 110, 25), &listener, 71, "Init"));
  }
  CTextEdit* edit = nullptr;
};

TEST_F(TextEdit, ClickTypeAndReturnCommitsInOneBracket) {
  input->click({20, 15});
  EXPECT_TRUE(edit->isTyping());
  EXPECT_EQ(frame->getFocusView(), edit);
  // The caret starts at the end: "Init two" loses its last letter and gains the mark.
  input->type(" two");
  input->key(0, kKeyBack);
  input->type("!");
  EXPECT_STREQ(edit->getText(), "Init");  // nothing committed yet
  EXPECT_TRUE(log.empty());
  input->returnKey();
  EXPECT_FALSE(edit->isTyping());
  EXPECT_EQ(frame->getFocusView(), nullptr);
  EXPECT_STREQ(edit->getText(), "Init tw!");
  // The value stays 0, as nothing here turns text into a number.
  EXPECT_EQ(log, (Log{"begin 71", "host begin 71", changed(71, 0), "host end 71", "end 71"}));
}

TEST_F(TextEdit, CaretKeysAndMultibyteCharacters) {
  input->click({20, 15});
  input->key(0, kKeyHome);
  input->type("\xc3\xa9");  // e acute, two bytes
  // Moves past the 'I', so that Delete meets the 'n'. The text then goes from "éInit" to "éIit",
  // "éIi" and finally "Ii".
  input->key(0, kKeyRight);
  input->key(0, kKeyDelete);  // removes the 'n'
  input->key(0, kKeyEnd);
  input->key(0, kKeyBack);  // removes the 't'
  input->key(0, kKeyLeft);
  input->key(0, kKeyLeft);  // after the e acute
  input->key(0, kKeyBack);  // removes it whole
  input->returnKey();
  EXPECT_STREQ(edit->getText(), "Ii");
}

TEST_F(TextEdit, EscapeGivesUpAndAClickElsewhereCommits) {
  input->click({20, 15});
  input->type("xyz");
  input->key(0, kKeyEscape);
  EXPECT_STREQ(edit->getText(), "Init");
  EXPECT_TRUE(log.empty());
  input->click({20, 15});
  input->type("X");
  input->click({150, 80});
  EXPECT_FALSE(edit->isTyping());
  EXPECT_STREQ(edit->getText(), "InitX");
  // One full bracket from the second edit; the one given up added nothing.
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(TextEdit, KeysOutsideEditingAreNotUsed) {
  VstKeyCode key;
  key.character = 'a';
  // Here -1 means that the key was not used.
  EXPECT_EQ(edit->onKeyDown(key), -1);
  EXPECT_EQ(frame->onKeyDown(key), -1);
}

TEST_F(TextEdit, CommittedTextCanSetTheValue) {
  edit->setStringToValueProc([](const char* text, float& v, void*) {
    v = static_cast<float>(std::atof(text));
    return true;
  });
  input->click({20, 15});
  // Removes "Init" first: with it in front, atof would find no number and return 0.
  for (int i = 0; i < 4; ++i) input->key(0, kKeyBack);
  input->type("0.25");
  input->returnKey();
  EXPECT_EQ(edit->getValue(), 0.25f);
  // The change follows the two begin lines.
  EXPECT_EQ(log[2], changed(71, 0.25f));
}

}  // namespace
}  // namespace qrv::gui::test

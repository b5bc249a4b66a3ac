/*
 * Builds the small editor and the fixture that the preset panel tests run on. The effect gets its
 * TestEditor through createQRVEditor, and makeEffect keeps a plain pointer to it that deleteEffect
 * clears along with the effect. SetUp installs the temporary home and the scripted dialog before
 * the effect exists, and TearDown undoes them in reverse. A test calls openPanel before it uses
 * the scripted input or a control.
 */
#include "tests/preseteditor/support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "effect/editorfactory.h"
#include "host/eventlist.h"
#include "platform/gui/resource.h"
#include "resources/panel_art.h"
#include "tests/common/storerecords.h"

// The effect builds its editor through this function: here the test editor.
AEffEditor* createQRVEditor(QRV* effect) { return new qrv::test::TestEditor(effect); }

namespace qrv::test {

TestEditor::TestEditor(AudioEffect* effect) : CPresetSystemEditor(effect) {
  rect.right = 875;
  rect.bottom = 171;
}

bool TestEditor::open(void* ptr) {
  AEffGUIEditor::open(ptr);
  if (createFrame) {
    gui::registerResources(panelArtResources());
    frame = new CFrame(CRect(0, 0, 875, 171), nullptr, this);
    auto* background = new CBitmap(128);
    frame->setBackground(background);
    // The frame holds its own reference from setBackground, so the one from new is given up here.
    background->forget();
    frame->addView(new CControl(kKnob15, this, 15));
    frame->addView(new CControl(kKnob3, this, 3));
    frame->addView(new CControl(kTempoStrip, this, 49));
  }
  return CPresetSystemEditor::open(ptr);
}

void TestEditor::close() {
  CPresetSystemEditor::close();
  if (frame) frame->close();
  // The null makes closePanel's getFrame test fail, so closing an already closed panel does
  // nothing.
  frame = nullptr;
}

void TestEditor::valueChanged(CControl* control) {
  CPresetSystemEditor::valueChanged(control);
  changedTags.push_back(control->getTag());
}

void PanelTest::SetUp() {
  home = std::make_unique<TempHome>();
  dialog = std::make_shared<gui::ScriptedFileDialog>();
  gui::setFileDialogBackend(dialog);
  host.setNoTimeInfo();
  makeEffect();
}

void PanelTest::TearDown() {
  deleteEffect();
  gui::setFileDialogBackend(std::make_shared<gui::ScriptedFileDialog>());
  // The home goes last because the editor still writes its remembered texts while the effect is
  // deleted.
  home.reset();
}

void PanelTest::makeEffect() {
  deleteEffect();
  effect = host::createAttached<QRV>(host);
  effect->resume();
  editor = dynamic_cast<TestEditor*>(effect->getEditor());
  // A failed ASSERT returns from makeEffect alone; the calling test runs on.
  ASSERT_NE(editor, nullptr);
}

void PanelTest::deleteEffect() {
  if (!effect) return;
  // The panel closes while the effect, and the editor reached through it, still exist.
  closePanel();
  host.detach(effect->getAeffect());
  effect.reset();
  editor = nullptr;
}

void PanelTest::openPanel() {
  ASSERT_TRUE(editor->open(nullptr));
  input = std::make_unique<gui::ScriptedInput>(frame()->platformFrame());
}

void PanelTest::closePanel() {
  // The input was built on the frame's platform frame, so it goes before the frame does.
  input.reset();
  if (editor && editor->getFrame()) editor->close();
}

void PanelTest::choosePreset(long n) {
  editor->psMenu->setValue(static_cast<float>(n));
  // setValue just stores the number; this call runs the editor's handler, as a real pick would.
  editor->valueChanged(editor->psMenu);
}

void PanelTest::click(const CRect& r, unsigned buttons, unsigned modifiers) {
  in().move(centre(r));
  in().click(centre(r), buttons, modifiers);
}

void PanelTest::startName(std::string_view text) {
  click(rectOf(kTagPresetName));
  // Forty backspaces clear a name of up to forty characters; surplus ones meet an empty field.
  for (int i = 0; i < 40; ++i) in().key(0, gui::kKeyBack);
  in().type(text);
}

void PanelTest::doubleClick(const CRect& r, unsigned modifiers) {
  in().move(centre(r));
  in().doubleClick(centre(r), gui::kMouseLeft, modifiers);
}

std::string PanelTest::readout() const {
  char text[CParamDisplay::kTextSize];
  convertCC(editor->psReadout->getValue(), text);
  return text;
}

std::string PanelTest::currentName() const {
  char name[kPresetNameLen + 1];
  readPresetName(qrv::test::records(*effect)[effect->getPresetNo()], name);
  return name;
}

std::string PanelTest::menuTitle(long entry) const {
  return editor->psMenu->getEntry(entry)->getTitle();
}

std::unique_ptr<prefs::Preferences> PanelTest::freshPreferences() const {
  return std::make_unique<prefs::Preferences>(kPreferencesIdentifier);
}

void PanelTest::controlChange(int cc, int value) {
  host::EventList events{
      {{0, 0xB0, static_cast<std::uint8_t>(cc), static_cast<std::uint8_t>(value)}}};
  effect->processEvents(events.get());
}

std::vector<unsigned char> readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  // A file that cannot be opened yields an empty vector, since both iterators then compare equal.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qrv::test

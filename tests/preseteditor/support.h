// Helpers of the preset editor tests: an effect with a small editor made of the preset-system
// base and an offscreen frame, scripted mouse input and file dialogs, preferences in a
// temporary configuration folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effect/qrv.h"
#include "host/testhost.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/gen4/vstgui.h"
#include "platform/gui/scriptedinput.h"
#include "presets/editor/panelcontrols.h"
#include "presets/editor/presetsystemeditor.h"
#include "tests/common/temphome.h"

namespace qrv::test {

// Parameter controls of the test editor (tag, rectangle), standing in for the panel's knobs.
inline const CRect kKnob15(100, 40, 140, 80);
inline const CRect kKnob3(200, 40, 240, 80);
inline const CRect kTempoStrip(300, 40, 340, 80);  // tag 49: the editor's own, no parameter

// The editor as the derived editor builds it: the frame first, the preset panel last.
class TestEditor : public CPresetSystemEditor {
 public:
  explicit TestEditor(AudioEffect* effect);

  bool open(void* ptr) override;
  void close() override;
  void valueChanged(CControl* control) override;

  bool createFrame = true;  // false: open finds no frame
  std::vector<long> changedTags;

  using CPresetSystemEditor::psDefaultBank;
  using CPresetSystemEditor::psForget;
  using CPresetSystemEditor::psLearn;
  using CPresetSystemEditor::psMenu;
  using CPresetSystemEditor::psName;
  using CPresetSystemEditor::psReadout;
  using CPresetSystemEditor::psRocker;
};

// Reads the effect's learn and forget modes.
struct ModeProbe : CPresetSystemEffect {
  static bool learning(const CPresetSystemEffect& e) { return e.*(&ModeProbe::learnMode); }
  static bool forgetting(const CPresetSystemEffect& e) { return e.*(&ModeProbe::cancelMode); }
};

using qrv::test::TempHome;  // a fresh configuration folder and a folder for files

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new effect (and editor), the old one deleted first (its editor stores the remembered
  // texts as it goes).
  void makeEffect();
  void deleteEffect();
  void openPanel();
  void closePanel();
  void idle() { editor->idle(); }
  // Selects a preset as a pick in the preset menu does.
  void choosePreset(long n);

  gui::ScriptedInput& in() { return *input; }
  CFrame* frame() const { return editor->getFrame(); }
  void click(const CRect& r, unsigned buttons = gui::kMouseLeft, unsigned modifiers = 0);
  void doubleClick(const CRect& r, unsigned modifiers = 0);
  // Clicks the name field, clears it and types `text`, leaving the field editing.
  void startName(std::string_view text);
  CRect rectOf(long tag) const { return editor->panelControl(tag)->getViewSize(); }
  // The readout's text.
  std::string readout() const;
  std::string currentName() const;  // the record of the current preset
  std::string menuTitle(long entry) const;
  // A folder for files, inside the temporary home.
  std::filesystem::path files() const { return home->path() / "files"; }
  // A store that reads the preferences file as another instance would.
  std::unique_ptr<prefs::Preferences> freshPreferences() const;
  // Sends one control change through the effect's MIDI input.
  void controlChange(int cc, int value);

  std::unique_ptr<TempHome> home;
  host::TestHost host;
  std::unique_ptr<QRV> effect;
  TestEditor* editor = nullptr;
  std::shared_ptr<gui::ScriptedFileDialog> dialog;
  std::unique_ptr<gui::ScriptedInput> input;
};

std::vector<unsigned char> readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::vector<unsigned char>& bytes);
template <typename Image>
std::vector<unsigned char> bytesOf(const Image& image) {
  return {image.bytes, image.bytes + sizeof image.bytes};
}
inline CPoint centre(const CRect& r) { return r.getCenter(); }

}  // namespace qrv::test

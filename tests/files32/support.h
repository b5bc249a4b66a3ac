// A store shaped like the 32-bit one (terminated names, values held to 0..1), a controller map
// that records preset selections, a panel that records what it is shown, and a fixture with a
// private home and the scripted dialog.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/filedialog.h"
#include "platform/prefs/preferences.h"
#include "presets/i386/presetfiles.h"
#include "tests/common/temphome.h"

namespace qrv::files32::test {

constexpr std::uint32_t kId = 0x5451354E;  // 'TQ5N'

class ClampingBank final : public BankView {
 public:
  ClampingBank();
  long currentPreset() const override { return current; }
  void getName(int preset, PresetNameBytes& bytes) const override;
  void setName(int preset, const PresetNameBytes& bytes) override;
  float getValue(int preset, int param) const override;
  void setValue(int preset, int param, float value) override;

  long current = 0;
  std::array<std::string, kNumPresets> names;
  std::array<std::array<float, kNumSoundParams>, kNumPresets> values{};
};

class RecordingMap final : public ControllerMap {
 public:
  RecordingMap();
  long getMidiCC(int param) override;
  void attachMidi(int param, int cc) override;
  void detachMidiParam(int param) override;
  long getPresetNo() override { return bank ? bank->current : 0; }
  void setPresetNo(long n) override;

  ClampingBank* bank = nullptr;
  std::array<long, kNumSoundParams> cc{};
  std::vector<long> selected;  // every setPresetNo
};

class RecordingPanel final : public PresetPanelHooks {
 public:
  void showPresetName(const char* name) override { log.push_back("name " + std::string(name)); }
  void setCurrentEntryTitle(const char* name) override {
    log.push_back("current " + std::string(name));
  }
  void setEntryTitle(int entry, const char* name) override {
    log.push_back("entry " + std::to_string(entry) + " " + name);
  }
  void selectEntry(int entry) override { log.push_back("select " + std::to_string(entry)); }
  std::vector<std::string> log;
};

using qrv::files32::Bytes;

Bytes readRaw(const std::string& path);
void writeRaw(const std::string& path, const Bytes& bytes);
// Whether the folder's file system keeps user extended attributes.
bool keepsAttributes(const std::string& folder);
std::string attribute(const std::string& path, const char* name);

class Files32Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string file(const std::string& name) const { return folder + name; }

  std::unique_ptr<qrv::test::TempHome> home;
  std::string folder;  // ends with '/'
  std::shared_ptr<gui::ScriptedFileDialog> dialog;
  ClampingBank bank;
  RecordingMap map;
  RecordingPanel panel;
  std::unique_ptr<prefs::Preferences> preferences;
  std::unique_ptr<PresetFiles> files;
};

}  // namespace qrv::files32::test

/*
 * Test doubles and file helpers for the preset file tests. The bank starts with a known pattern,
 * the map logs each selection and moves the bank it points to, and the fixture hands both to a
 * PresetFiles along with preferences, after installing a scripted dialog. Raw reads and writes let
 * a test prepare or inspect files without going through PresetFiles.
 */
#include "tests/files32/support.h"

#include <sys/xattr.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace qrv::files32::test {

ClampingBank::ClampingBank() {
  for (int p = 0; p < kNumPresets; ++p) {
    names[static_cast<std::size_t>(p)] = "Preset " + std::to_string(p);
    // Values step by 1/16 and stay below 1, so the clamp in setValue would not alter them: preset
    // 3, parameter 15 gives 18 % 16 = 2, hence 0.125. Neighbouring presets differ in every
    // parameter; presets 16 apart share values and differ only by name.
    for (int i = 0; i < kNumSoundParams; ++i)
      values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] =
          static_cast<float>((p + i) % 16) / 16.f;
  }
}

void ClampingBank::getName(int p, PresetNameBytes& bytes) const {
  std::memset(bytes, 0, sizeof bytes);
  const std::string& n = names[static_cast<std::size_t>(p)];
  // A name that fills the array leaves no terminator, which is why setName bounds its scan with
  // strnlen.
  std::memcpy(bytes, n.data(), std::min(n.size(), sizeof bytes));
}

void ClampingBank::setName(int p, const PresetNameBytes& bytes) {
  names[static_cast<std::size_t>(p)] = std::string(bytes, strnlen(bytes, sizeof bytes));
}

float ClampingBank::getValue(int p, int i) const {
  return values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
}

void ClampingBank::setValue(int p, int i, float v) {
  if (!(v >= 0.f)) v = 0.f;  // NaN too
  if (v > 1.f) v = 1.f;
  values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = v;
}

RecordingMap::RecordingMap() {
  for (int i = 0; i < kNumSoundParams; ++i) cc[static_cast<std::size_t>(i)] = 20 + i;
}

long RecordingMap::getMidiCC(int param) { return cc[static_cast<std::size_t>(param)]; }

void RecordingMap::attachMidi(int param, int c) { cc[static_cast<std::size_t>(param)] = c; }

void RecordingMap::detachMidiParam(int param) { cc[static_cast<std::size_t>(param)] = 999; }

void RecordingMap::setPresetNo(long n) {
  selected.push_back(n);
  if (bank) bank->current = n;
}

Bytes readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeRaw(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool keepsAttributes(const std::string& folder) {
  const std::string probe = folder + "probe";
  writeRaw(probe, {1});
  const bool kept = setxattr(probe.c_str(), "user.qrv27.probe", "x", 1, 0) == 0;
  std::filesystem::remove(probe);
  return kept;
}

std::string attribute(const std::string& path, const char* name) {
  char value[64];
  // getxattr fails when the value exceeds the buffer, so one longer than 64 bytes also reads as
  // "(none)".
  const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(n));
}

void Files32Test::SetUp() {
  home = std::make_unique<qrv::test::TempHome>("qrv-files32");
  folder = (home->path() / "files").string() + "/";
  std::filesystem::create_directories(folder);
  dialog = std::make_shared<gui::ScriptedFileDialog>();
  gui::setFileDialogBackend(dialog);
  map.bank = &bank;
  preferences = std::make_unique<prefs::Preferences>("org.example.qrv27");
  files = std::make_unique<PresetFiles>(bank, map, *preferences, kId);
}

void Files32Test::TearDown() {
  // The store was built on *preferences, so it goes first.
  files.reset();
  preferences.reset();
  gui::setFileDialogBackend(nullptr);
  home.reset();
}

}  // namespace qrv::files32::test

// The 32-bit build's files: preset and bank images byte for byte in this machine's order only,
// the controller-number form of the MIDI settings, the dialogs' texts and filters, the typed
// names, the type and creator codes, and the default bank named in the preferences.
#include <sys/resource.h>
#include <sys/xattr.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/files32/support.h"

namespace qrv::files32::test {
namespace {

namespace fs = std::filesystem;

// A bank unlike the store's start: names of every length up to 24, values in 0..1.
void fillDistinct(ClampingBank& b, float base) {
  for (int p = 0; p < kNumPresets; ++p) {
    b.names[static_cast<std::size_t>(p)] =
        std::string(static_cast<std::size_t>(p % 25), static_cast<char>('a' + p % 26));
    for (int i = 0; i < kNumSoundParams; ++i)
      b.values[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] =
          base + static_cast<float>(p * kNumSoundParams + i) / 65536.f;
  }
  b.names[1] = "Twenty characters ok";
  b.names[2] = "Short";
}

// The layout, field by field: the ID as this machine's word, the format byte, then records of
// a 24-byte NUL-padded name and 48 floats.
Bytes expectedBank(const ClampingBank& b) {
  Bytes out(13181, 0);
  std::memcpy(out.data(), &kId, 4);
  out[4] = 0x37;
  for (int p = 0; p < kNumPresets; ++p) {
    unsigned char* r = out.data() + 5 + 216 * static_cast<std::size_t>(p);
    const std::string& n = b.names[static_cast<std::size_t>(p)];
    std::memcpy(r, n.data(), n.size());
    std::memcpy(r + 24, b.values[static_cast<std::size_t>(p)].data(), 192);
  }
  return out;
}

TEST_F(Files32Test, ABankSavedAndLoadedAgainGivesTheSameNamesAndValues) {
  fillDistinct(bank, 0.1f);
  const ClampingBank saved = bank;
  dialog->choose(file("Bank.qrb"));
  files->saveBank();
  const Bytes bytes = readRaw(file("Bank.qrb"));
  EXPECT_EQ(bytes, expectedBank(saved));
  EXPECT_EQ(std::memcmp(bytes.data(), "N5QT", 4), 0);
  // "Short" after "Twenty characters ok": 19 zero bytes behind it.
  EXPECT_EQ(Bytes(bytes.begin() + 5 + 432 + 5, bytes.begin() + 5 + 432 + 24), Bytes(19, 0));

  fillDistinct(bank, 0.6f);
  bank.current = 9;
  files->setPanel(&panel);
  dialog->choose(file("Bank.qrb"));
  files->loadBank();
  EXPECT_EQ(bank.names, saved.names);
  EXPECT_EQ(bank.values, saved.values);
  EXPECT_EQ(map.selected, std::vector<long>{0});
  ASSERT_EQ(panel.log.size(), 63u);
  EXPECT_EQ(panel.log[1], "entry 1 Twenty characters ok");
  EXPECT_EQ(panel.log[61], "select 0");
  EXPECT_EQ(panel.log[62], "name " + saved.names[0]);
}

TEST_F(Files32Test, APresetSavedAndLoadedAgainRestoresTheCurrentPreset) {
  bank.current = 7;
  bank.names[7] = "Exactly twenty-four char";
  dialog->choose(file("Lead.qrv"));
  files->savePreset();
  Bytes expected(221, 0);
  std::memcpy(expected.data(), &kId, 4);
  expected[4] = 0x21;
  std::memcpy(&expected[5], bank.names[7].data(), 24);
  std::memcpy(&expected[29], bank.values[7].data(), 192);
  EXPECT_EQ(readRaw(file("Lead.qrv")), expected);

  const auto savedValues = bank.values[7];
  bank.names[7] = "Changed";
  bank.values[7].fill(0.f);
  files->setPanel(&panel);
  dialog->choose(file("Lead.qrv"));
  files->loadPreset();
  EXPECT_EQ(bank.names[7], "Exactly twenty-four char");
  EXPECT_EQ(bank.values[7], savedValues);
  EXPECT_EQ(map.selected, std::vector<long>{7});
  EXPECT_EQ(panel.log, (std::vector<std::string>{"entry 7 Exactly twenty-four char",
                                                 "name Exactly twenty-four char"}));
}

TEST_F(Files32Test, MidiSettingsAreControllerNumbersWith999ForNone) {
  map.cc[3] = 999;
  map.cc[47] = 0;
  dialog->choose(file("Map.qrm"));
  files->saveMidi();
  const Bytes bytes = readRaw(file("Map.qrm"));
  ASSERT_EQ(bytes.size(), 197u);
  dialog->choose(file("Lead.qrv"));
  files->savePreset();
  const Bytes preset = readRaw(file("Lead.qrv"));
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Bytes(preset.begin(), preset.begin() + 4));
  EXPECT_EQ(bytes[4], 0x0B);
  for (int i = 0; i < kNumSoundParams; ++i) {
    std::int32_t n;
    std::memcpy(&n, &bytes[5 + 4 * static_cast<std::size_t>(i)], 4);
    EXPECT_EQ(n, map.cc[static_cast<std::size_t>(i)]) << i;
  }
  const auto saved = map.cc;
  map.cc.fill(5);
  dialog->choose(file("Map.qrm"));
  files->loadMidi();
  EXPECT_EQ(map.cc, saved);
  EXPECT_TRUE(map.selected.empty());
}

// Numbers outside 0..127 (999, -5, 500, any other) leave the parameter without a controller.
TEST_F(Files32Test, MidiNumbersOutsideTheControllersLeaveTheParameterUnassigned) {
  const std::int32_t numbers[] = {0, 127, 999, -5, 500, 128, -1, 2147483647};
  Bytes m = midiImage(map, kId);
  for (int i = 0; i < kNumSoundParams; ++i) {
    const std::int32_t n = numbers[static_cast<std::size_t>(i) % std::size(numbers)];
    std::memcpy(&m[5 + 4 * static_cast<std::size_t>(i)], &n, 4);
  }
  EXPECT_EQ(readMidi(map, m, kId), Read::complete);
  for (int i = 0; i < kNumSoundParams; ++i) {
    const std::int32_t n = numbers[static_cast<std::size_t>(i) % std::size(numbers)];
    EXPECT_EQ(map.cc[static_cast<std::size_t>(i)], n >= 0 && n < 128 ? n : 999) << n;
  }
}

// A file in the other byte order, of another format, too short for its header, or the 64-bit
// build's MIDI form changes nothing and selects nothing.
TEST_F(Files32Test, ForeignFilesChangeNothing) {
  fillDistinct(bank, 0.2f);
  auto reversed = [](Bytes b) {
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
    return b;
  };
  auto withFormat = [](Bytes b, unsigned char f) {
    b[4] = f;
    return b;
  };
  Bytes floats = midiImage(map, kId);  // the 64-bit form: (c + 0.5) / 129 for each
  for (int i = 0; i < kNumSoundParams; ++i) {
    const float v = (static_cast<float>(i) + 0.5f) / 129.f;
    std::memcpy(&floats[5 + 4 * static_cast<std::size_t>(i)], &v, 4);
  }
  const ClampingBank other = [] {
    ClampingBank b;
    fillDistinct(b, 0.7f);
    return b;
  }();
  const Bytes otherBank = bankImage(other, kId);
  struct Case {
    const char* what;
    const FileKind& kind;
    Bytes bytes;
  };
  const Case cases[] = {
      {"bank reversed", kBankFile, reversed(bankImage(other, kId))},
      {"preset reversed", kPresetFile, reversed(presetImage(other, 3, kId))},
      {"midi reversed", kMidiFile, reversed(midiImage(map, kId))},
      {"bank as preset", kBankFile, withFormat(bankImage(other, kId), 0x21)},
      {"preset as midi", kPresetFile, withFormat(presetImage(other, 3, kId), 0x0B)},
      {"midi as bank", kMidiFile, withFormat(midiImage(map, kId), 0x37)},
      {"header cut", kBankFile, Bytes(otherBank.begin(), otherBank.begin() + 4)},
      {"the 64-bit MIDI form", kMidiFile, floats},
  };
  const ClampingBank before = bank;
  const auto controllers = map.cc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = file(std::string("Foreign.") + c.kind.extension);
    writeRaw(path, c.bytes);
    dialog->choose(path);
    if (&c.kind == &kBankFile) files->loadBank();
    if (&c.kind == &kPresetFile) files->loadPreset();
    if (&c.kind == &kMidiFile) files->loadMidi();
    EXPECT_EQ(bank.names, before.names);
    EXPECT_EQ(bank.values, before.values);
    EXPECT_EQ(map.cc, controllers);
    EXPECT_TRUE(map.selected.empty());
  }
}

// A bank that ends early keeps the presets read so far and selects none.
TEST_F(Files32Test, ABankThatEndsEarlyKeepsWhatWasReadAndSelectsNothing) {
  ClampingBank other;
  fillDistinct(other, 0.3f);
  const Bytes whole = bankImage(other, kId);
  const ClampingBank before = bank;
  writeRaw(file("Short.qrb"), Bytes(whole.begin(), whole.begin() + 5 + 216 * 3 + 30));
  dialog->choose(file("Short.qrb"));
  files->loadBank();
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(bank.names[static_cast<std::size_t>(p)], other.names[static_cast<std::size_t>(p)]);
    EXPECT_EQ(bank.values[static_cast<std::size_t>(p)], other.values[static_cast<std::size_t>(p)]);
  }
  EXPECT_EQ(bank.names[3], other.names[3]);  // its whole name was there, its values were not
  EXPECT_EQ(bank.values[3], before.values[3]);
  EXPECT_EQ(bank.names[4], before.names[4]);
  EXPECT_TRUE(map.selected.empty());
}

// Values from a file are held to 0..1 by the store; NaN becomes 0.
TEST_F(Files32Test, WildValuesArriveHeldByTheStore) {
  ClampingBank other;
  other.values[0] = {};
  Bytes p = presetImage(other, 0, kId);
  const std::uint32_t bits[] = {0x7FC00000u, 0xFF800000u, 0x7F800000u, 0x3FC00000u, 0xBF800000u};
  for (std::size_t i = 0; i < std::size(bits); ++i) std::memcpy(&p[29 + 4 * i], &bits[i], 4);
  EXPECT_EQ(readPreset(bank, 0, p, kId, nullptr), Read::complete);
  EXPECT_EQ(bank.values[0][0], 0.f);
  EXPECT_EQ(bank.values[0][1], 0.f);
  EXPECT_EQ(bank.values[0][2], 1.f);
  EXPECT_EQ(bank.values[0][3], 1.f);
  EXPECT_EQ(bank.values[0][4], 0.f);
}

// Each dialog with its title, its action button and only its own kind of file.
TEST_F(Files32Test, DialogsAskWithTheirTitleActionAndKind) {
  struct Case {
    void (PresetFiles::*command)();
    gui::FileDialogRequest::Kind kind;
    const char* title;
    const char* action;
    const char* extension;
  };
  using K = gui::FileDialogRequest::Kind;
  const Case cases[] = {
      {&PresetFiles::loadBank, K::open, "Select bank to load...", "Load", "qrb"},
      {&PresetFiles::loadPreset, K::open, "Select preset to load...", "Load", "qrv"},
      {&PresetFiles::loadMidi, K::open, "Select midi settings to load...", "Load", "qrm"},
      {&PresetFiles::defaultBank, K::open, "Select default bank...", "Set", "qrb"},
      {&PresetFiles::saveBank, K::save, "Save bank as...", "", "qrb"},
      {&PresetFiles::savePreset, K::save, "Save preset as...", "", "qrv"},
      {&PresetFiles::saveMidi, K::save, "Save midi settings as...", "", "qrm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    dialog->requests.clear();
    dialog->cancel();
    ((*files).*c.command)();
    ASSERT_EQ(dialog->requests.size(), 1u);
    const gui::FileDialogRequest& r = dialog->requests[0];
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.acceptLabel, c.action);
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].extension, c.extension);
    EXPECT_FALSE(r.multiple);
  }
  EXPECT_TRUE(map.selected.empty());  // a cancel selects nothing
}

TEST_F(Files32Test, EachKindProposesTheNameTypedInItsLastSave) {
  auto proposed = [&](void (PresetFiles::*command)()) {
    dialog->requests.clear();
    dialog->cancel();
    ((*files).*command)();
    return dialog->requests.at(0).defaultName;
  };
  EXPECT_EQ(proposed(&PresetFiles::savePreset), "");
  dialog->choose(file("Lead.qrv"));
  files->savePreset();
  dialog->choose(file("Map.qrm"));
  files->saveMidi();
  EXPECT_EQ(proposed(&PresetFiles::savePreset), "Lead.qrv");
  EXPECT_EQ(proposed(&PresetFiles::saveMidi), "Map.qrm");
  EXPECT_EQ(proposed(&PresetFiles::saveBank), "");
  // Loads remember nothing; a name that is not ASCII within 126 characters is not taken.
  writeRaw(file("Other.qrv"), presetImage(bank, 0, kId));
  dialog->choose(file("Other.qrv"));
  files->loadPreset();
  for (const std::string& name : {std::string("Caf\xC3\xA9.qrv"), std::string(123, 'x') + ".qrv"}) {
    dialog->choose(file(name));
    files->savePreset();
    EXPECT_TRUE(fs::exists(file(name)));
    EXPECT_EQ(files->lastPresetName(), "Lead.qrv");
  }
  const std::string longest = std::string(122, 'y') + ".qrv";  // 126 characters
  dialog->choose(file(longest));
  files->savePreset();
  EXPECT_EQ(files->lastPresetName(), longest);
}

TEST_F(Files32Test, SavedFilesCarryTheirTypeAndCreatorWhereTheFileSystemKeepsThem) {
  dialog->choose(file("A.qrb"));
  files->saveBank();
  dialog->choose(file("A.qrv"));
  files->savePreset();
  dialog->choose(file("A.qrm"));
  files->saveMidi();
  for (const std::string name : {"A.qrb", "A.qrv", "A.qrm"}) EXPECT_TRUE(fs::exists(file(name)));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
  if (!keepsAttributes(folder)) GTEST_SKIP() << "no user extended attributes in " << folder;
  EXPECT_EQ(attribute(file("A.qrb"), kTypeAttribute), "QRVb");
  EXPECT_EQ(attribute(file("A.qrv"), kTypeAttribute), "QRVp");
  EXPECT_EQ(attribute(file("A.qrm"), kTypeAttribute), "QRVm");
  for (const std::string name : {"A.qrb", "A.qrv", "A.qrm"})
    EXPECT_EQ(attribute(file(name), kCreatorAttribute), "QRfx");
}

// A load takes a file by its type code when it has one, else by its extension; a file the
// filter would not list is no choice (the bank load then still selects preset 0).
TEST_F(Files32Test, LoadsTakeTheirKindByTypeCodeElseByExtension) {
  ClampingBank other;
  fillDistinct(other, 0.4f);
  const Bytes image = bankImage(other, kId);
  writeRaw(file("Plain.qrb"), image);
  writeRaw(file("Plain.bank"), image);
  struct Case {
    std::string name;
    const char* type;  // nullptr: none
    bool loads;
  };
  std::vector<Case> cases = {{"Plain.qrb", nullptr, true}, {"Plain.bank", nullptr, false}};
  if (keepsAttributes(folder)) {
    cases.push_back({"Typed.bank", "QRVb", true});
    cases.push_back({"Mistyped.qrb", "QRVp", false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeRaw(file(c.name), image);
    if (c.type) {
      ASSERT_EQ(setxattr(file(c.name).c_str(), kTypeAttribute, c.type, 4, 0), 0);
    }
    ClampingBank fresh;
    bank = fresh;
    map.selected.clear();
    dialog->choose(file(c.name));
    files->loadBank();
    EXPECT_EQ(bank.names == other.names, c.loads);
    EXPECT_EQ(map.selected, std::vector<long>{0});
  }
}

// A save that cannot complete (here a file-size limit, as on a full disk) leaves the file it
// would have replaced as it was.
TEST_F(Files32Test, AFailedSaveLeavesTheExistingFile) {
  writeRaw(file("Bank.qrb"), Bytes(500, 7));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  dialog->choose(file("Bank.qrb"));
  files->saveBank();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(readRaw(file("Bank.qrb")), Bytes(500, 7));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  dialog->choose(file("Missing/Bank.qrb"));
  files->saveBank();
  EXPECT_FALSE(fs::exists(file("Missing")));
}

TEST_F(Files32Test, TheDefaultBankIsAPathInThePreferences) {
  ClampingBank other;
  fillDistinct(other, 0.5f);
  writeRaw(file("Default.qrb"), bankImage(other, kId));
  files->setPanel(&panel);
  dialog->choose(file("Default.qrb"));
  files->defaultBank();
  EXPECT_EQ(prefs::Preferences("org.example.qrv27").copyString("DefaultBank"), file("Default.qrb"));
  EXPECT_EQ(bank.names, other.names);
  EXPECT_EQ(bank.values, other.values);
  EXPECT_TRUE(map.selected.empty());  // loaded into the presets, nothing selected
  EXPECT_EQ(panel.log.size(), 61u);   // the menu's entries, nothing else

  // A cancel reloads from the bank named already.
  bank = ClampingBank();
  dialog->cancel();
  files->defaultBank();
  EXPECT_EQ(bank.names, other.names);

  // A new instance loads it at its start; after the reset it does not.
  {
    ClampingBank b2;
    RecordingMap m2;
    prefs::Preferences p2("org.example.qrv27");
    PresetFiles f2(b2, m2, p2, kId);
    f2.loadDefaultBank();
    EXPECT_EQ(b2.names, other.names);
    f2.resetDefaultBank();
    EXPECT_EQ(b2.names, other.names);  // the presets are not touched
  }
  EXPECT_EQ(prefs::Preferences("org.example.qrv27").copyString("DefaultBank"), "");
  ClampingBank b3;
  RecordingMap m3;
  prefs::Preferences p3("org.example.qrv27");
  PresetFiles f3(b3, m3, p3, kId);
  f3.loadDefaultBank();
  EXPECT_EQ(b3.names, ClampingBank().names);
}

// What the key may hold that names no bank of ours: nothing is loaded, nothing is stored.
TEST_F(Files32Test, ADefaultBankKeyThatNamesNoBankLoadsNothing) {
  ClampingBank other;
  fillDistinct(other, 0.5f);
  const std::string longDir = folder + std::string(240, 'd') + "/";
  fs::create_directories(longDir);
  writeRaw(longDir + "Default.qrb", bankImage(other, kId));  // a path of over 255 bytes
  writeRaw(file("Reversed.qrb"), [&] {
    Bytes b = bankImage(other, kId);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
    return b;
  }());
  const ClampingBank start = bank;
  prefs::Preferences writer("org.example.qrv27");
  const std::vector<std::function<void()>> values = {
      [&] { writer.setData("DefaultBank", Bytes(13181, 1)); },
      [&] { writer.setInteger("DefaultBank", 5); },
      [&] { writer.setString("DefaultBank", ""); },
      [&] { writer.setString("DefaultBank", "relative/Default.qrb"); },
      [&] { writer.setString("DefaultBank", longDir + "Default.qrb"); },
      [&] { writer.setString("DefaultBank", file("Missing.qrb")); },
      [&] { writer.setString("DefaultBank", file("Reversed.qrb")); },
  };
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k]();
    writer.synchronize();
    files->loadDefaultBank();
    EXPECT_EQ(bank.names, start.names) << k;
  }
  // Too long a path is not stored (a shortened one would name another file).
  writer.setString("DefaultBank", "");
  writer.synchronize();
  dialog->choose(longDir + "Default.qrb");
  files->defaultBank();
  EXPECT_EQ(prefs::Preferences("org.example.qrv27").copyString("DefaultBank"), "");
  EXPECT_EQ(bank.names, start.names);
}

}  // namespace
}  // namespace qrv::files32::test

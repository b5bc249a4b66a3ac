// The six file commands end to end: scripted file dialogs, real files in a temporary folder.
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/common/storerecords.h"
#include "tests/preseteditor/support.h"

namespace qrv::test {
namespace {

using gui::FileDialogRequest;
using gui::kMouseLeft;
using gui::kMouseRight;

// One row for each kind of file, so the same test body can run for presets, banks and MIDI maps.
struct Kind {
  long saveTag;
  long loadTag;
  const char* saveTitle;
  const char* loadTitle;
  const char* description;
  const char* extension;
  // The whole file: 221 is 5 + 24 + 48 * 4 for a preset, 13181 is 5 + 61 * 216 for a bank, and 197
  // is 5 + 48 * 4 for a MIDI map, which has no name.
  std::size_t size;
  // The byte at offset 4, right after the unique ID, which tells the three kinds apart.
  unsigned char format;
  const char* file;
  // The editor's getter for the last file name of this kind; remembered() in the fixture calls it.
  const char* (CPresetSystemEditor::*remembered)() const;
};

const Kind kPreset{76,    75,  "Save preset", "Load preset", "QRV Preset",
                   "qrv", 221, 0x21,          "Lead.qrv",    &CPresetSystemEditor::currPreset};
const Kind kBank{74,    73,    "Save bank", "Load bank", "QRV Bank",
                 "qrb", 13181, 0x37,        "All.qrb",   &CPresetSystemEditor::currBank};
const Kind kMidi{80,
                 79,
                 "Save midi settings as",
                 "Load MIDI settings",
                 "QRV MIDI Settings",
                 "qrm",
                 197,
                 0x0B,
                 "Map.qrm",
                 &CPresetSystemEditor::currMidi};
// The order matters to the save test: the preset row comes first and is the only one whose first
// dialog has no folder yet.
const Kind kKinds[] = {kPreset, kBank, kMidi};

// Appends four bytes. 0x01020304 goes out as 04 03 02 01, or as 01 02 03 04 when bigEndian is set.
void put32(std::vector<unsigned char>& out, std::uint32_t word, bool bigEndian) {
  unsigned char b[4];
  std::memcpy(b, &word, 4);  // this machine's order (little-endian)
  if (bigEndian) std::swap(b[0], b[3]), std::swap(b[1], b[2]);
  out.insert(out.end(), b, b + 4);
}

// Copies the bit pattern into an integer, so the bytes can be reordered without converting the
// value.
void putFloat(std::vector<unsigned char>& out, float f, bool bigEndian) {
  std::uint32_t w;
  std::memcpy(&w, &f, 4);
  put32(out, w, bigEndian);
}

// Fills the rest of the field with zeros and cuts a longer name at kPresetNameLen. A name of
// exactly that length gets no closing zero.
void putName(std::vector<unsigned char>& out, const std::string& name) {
  unsigned char n[kPresetNameLen] = {};
  std::memcpy(n, name.data(), std::min<std::size_t>(name.size(), kPresetNameLen));
  out.insert(out.end(), n, n + kPresetNameLen);
}

// The five bytes every file starts with. Byte order touches only the ID, as the format is a single
// byte.
std::vector<unsigned char> header(unsigned char format, bool bigEndian = false) {
  std::vector<unsigned char> out;
  put32(out, static_cast<std::uint32_t>(kUniqueID), bigEndian);
  out.push_back(format);
  return out;
}

// Runs from 1/64 to 48/64. These are exact in a float, so the tests can compare with ==, and each
// is different and above 0, so a missing or misplaced value shows.
float presetValue(int i) { return static_cast<float>(i + 1) / 64.f; }

// A complete preset file of 221 bytes. The name is plain bytes and reads the same in both orders;
// only the ID and the floats are swapped.
std::vector<unsigned char> presetImage(const std::string& name, bool bigEndian = false) {
  auto out = header(0x21, bigEndian);
  putName(out, name);
  for (int i = 0; i < kNumSoundParams; ++i) putFloat(out, presetValue(i), bigEndian);
  return out;
}

// A float read with the other byte order, then held to 0..1 as every reader does.
float otherOrder(float f) {
  unsigned char b[4];
  std::memcpy(b, &f, 4);
  std::swap(b[0], b[3]);
  std::swap(b[1], b[2]);
  float g;
  std::memcpy(&g, b, 4);
  // The order of the checks also covers NaN: it fails both comparisons and becomes 0. A value such
  // as 1/64, 3C800000 in hex, turns into 0000803C, a tiny positive number that passes through
  // unchanged.
  if (g > 1.f) return 1.f;
  if (g > 0.f) return g;
  return 0.f;
}

// Opens the panel and uses up its first drawing, so a later full redraw can only come from the
// command under test.
class FileCommands : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    openPanel();
    wholeEditorDrawn();  // the first drawing
  }
  // With the closing slash, since that is how the editor remembers a folder.
  std::string folder() const { return files().string() + "/"; }
  const FileDialogRequest& lastRequest() const { return dialog->requests.back(); }
  // Whether the whole editor was asked to be drawn since the last call.
  bool wholeEditorDrawn() {
    // Painting happens in idle, so a redraw just requested has to run before the areas are read.
    // Only an area of exactly 875 x 171 counts; the repaint of a single control does not.
    idle();
    for (const CRect& r : frame()->platformFrame().takePaintedAreas()) {
      if (r == CRect(0, 0, 875, 171)) return true;
    }
    return false;
  }
  void expectDialog(const Kind& k, bool save, const std::string& title, const std::string& from,
                    const std::string& proposed) {
    // Looks at the newest request only, so it has to be called right after the click that opened
    // the dialog.
    const FileDialogRequest& r = lastRequest();
    EXPECT_EQ(r.kind, save ? FileDialogRequest::Kind::save : FileDialogRequest::Kind::open);
    EXPECT_EQ(r.title, title);
    EXPECT_EQ(r.initialFolder, from);
    EXPECT_EQ(r.defaultName, proposed);
    // Only save dialogs get an extension to add; both kinds of dialog get the same single filter.
    EXPECT_EQ(r.defaultExtension, save ? k.extension : "");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, k.description);
    EXPECT_EQ(r.filters[0].extension, k.extension);
    EXPECT_FALSE(r.multiple);
  }
  std::string remembered(const Kind& k) const { return (editor->*k.remembered)(); }
};

TEST_F(FileCommands, SavesWriteTheImageAndEveryDialogStartsFromTheRememberedFolder) {
  choosePreset(6);
  // Changes one value of preset 6 before saving, so the file has to hold the edited state and not
  // only what the preset started with.
  effect->setParameter(9, 0.3125f);
  bool first = true;
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.saveTitle);
    dialog->choose((files() / k.file).string());
    click(rectOf(k.saveTag));
    // The folder is shared by all kinds, so only the very first dialog starts without one. The
    // name is kept per kind, so each first save proposes none.
    expectDialog(k, true, k.saveTitle, first ? "" : folder(), "");
    first = false;
    EXPECT_EQ(editor->currDir(), folder());
    EXPECT_EQ(remembered(k), k.file);
    // Saving changes nothing on the panel, so no full redraw may follow, unlike after a load.
    EXPECT_FALSE(wholeEditorDrawn());

    const auto bytes = readFile(files() / k.file);
    ASSERT_EQ(bytes.size(), k.size);
    // The first five bytes are the ID in this machine's order and the format byte.
    std::vector<unsigned char> head(bytes.begin(), bytes.begin() + 5);
    EXPECT_EQ(head, header(k.format));
    // The body after the header is a memory image of the records: record 6 alone for a preset, all
    // 61 for a bank.
    if (k.format == 0x21) {
      EXPECT_EQ(
          std::memcmp(bytes.data() + 5, &qrv::test::records(*effect)[6], sizeof(presetstruct)), 0);
    } else if (k.format == 0x37) {
      EXPECT_EQ(
          std::memcmp(bytes.data() + 5, qrv::test::records(*effect), 61 * sizeof(presetstruct)), 0);
    } else {
      // A MIDI map holds the 48 parameters that follow the sound parameters, numbers 48 to 95,
      // each as one float.
      for (int i = 0; i < kNumSoundParams; ++i) {
        float f;
        std::memcpy(&f, bytes.data() + 5 + 4 * i, 4);
        EXPECT_EQ(f, effect->getParameter(kNumSoundParams + i)) << i;
      }
    }

    // The next dialogs of this kind start there and propose the name; Cancel changes nothing.
    dialog->cancel();
    click(rectOf(k.saveTag));
    expectDialog(k, true, k.saveTitle, folder(), k.file);
    dialog->cancel();
    click(rectOf(k.loadTag));
    expectDialog(k, false, k.loadTitle, folder(), "");
    dialog->cancel();
    click(rectOf(k.loadTag), kMouseRight);
    expectDialog(k, false, std::string(k.loadTitle) + " (endian-reversed)", folder(), "");
    EXPECT_EQ(editor->currDir(), folder());
    EXPECT_EQ(remembered(k), k.file);
  }
}

TEST_F(FileCommands, SavingOverAFileReplacesItsWholeContents) {
  // Longer than a preset and filled with another byte, so 279 old bytes would remain at the end if
  // the file were not cut.
  writeFile(files() / "Lead.qrv", std::vector<unsigned char>(500, 0xAA));
  dialog->choose((files() / "Lead.qrv").string());
  click(rectOf(kTagSavePreset));
  const auto bytes = readFile(files() / "Lead.qrv");
  ASSERT_EQ(bytes.size(), 221u);
  presetfilestruct image{};
  editor->PresetToBuffer(&image);
  EXPECT_EQ(bytes, bytesOf(image));
}

TEST_F(FileCommands, PresetLoadAppliesNameAndValuesInEitherByteOrder) {
  struct Case {
    const char* what;
    bool bigEndianFile;
    bool rightButton;
    bool floatsAsStoredElsewhere;  // the floats come out in the other byte order
  };
  // The left button finds the byte order by itself, so both files load correctly. The right button
  // turns that decision round, so for either file the floats come out swapped. The name is right
  // in all four cases.
  const Case cases[] = {
      {"native, left", false, false, false},
      {"big-endian, left", true, false, false},
      {"big-endian, right", true, true, true},
      {"native, right", false, true, true},
  };
  choosePreset(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(files() / "In.qrv", presetImage("Loaded", c.bigEndianFile));
    // Put back before each case, so the "Loaded" of the previous one cannot pass for a new load.
    storePresetName(qrv::test::records(*effect)[14], "Before");
    dialog->choose((files() / "In.qrv").string());
    click(rectOf(kTagLoadPreset), c.rightButton ? kMouseRight : kMouseLeft);
    EXPECT_EQ(lastRequest().title, c.rightButton ? "Load preset (endian-reversed)" : "Load preset");
    EXPECT_EQ(effect->getPresetNo(), 14);
    EXPECT_EQ(currentName(), "Loaded");
    EXPECT_STREQ(editor->psName->getText(), "Loaded");
    EXPECT_EQ(menuTitle(14), "Loaded");
    for (int i = 0; i < kNumSoundParams; ++i) {
      const float expected =
          c.floatsAsStoredElsewhere ? otherOrder(presetValue(i)) : presetValue(i);
      EXPECT_EQ(qrv::test::records(*effect)[14].value[i], expected) << i;
    }
    EXPECT_TRUE(wholeEditorDrawn());
  }
}

TEST_F(FileCommands, BankLoadRenamesEveryEntryAndSelectsPresetZero) {
  auto bank = header(0x37);
  for (int k = 0; k < kNumPresets; ++k) {
    putName(bank, "Bank " + std::to_string(k));
    // A different value per preset, from 0 to 60/64, all exact in a float, so a record loaded into
    // the wrong place is noticed.
    for (int i = 0; i < kNumSoundParams; ++i) putFloat(bank, static_cast<float>(k) / 64.f, false);
  }
  writeFile(files() / "All.qrb", bank);
  // Starts away from preset 0, so the selection made by the load can be seen.
  choosePreset(33);
  dialog->choose((files() / "All.qrb").string());
  click(rectOf(kTagLoadBank));
  EXPECT_EQ(effect->getPresetNo(), 0);
  EXPECT_EQ(editor->psMenu->getCurrentIndex(), 0);
  EXPECT_STREQ(editor->psName->getText(), "Bank 0");
  for (int k = 0; k < kNumPresets; ++k) {
    EXPECT_EQ(menuTitle(k), "Bank " + std::to_string(k));
    EXPECT_EQ(qrv::test::records(*effect)[k].value[0], static_cast<float>(k) / 64.f);
  }
  EXPECT_EQ(editor->currBank(), std::string("All.qrb"));
  EXPECT_TRUE(wholeEditorDrawn());
}

TEST_F(FileCommands, MidiLoadSetsTheControllerAssignments) {
  auto midi = header(0x0B);
  for (int i = 0; i < kNumSoundParams; ++i) {
    // Sets apart controllers 30 to 77 for the 48 parameters; parameter 15 gets 128 in place of 45.
    const long c = i == 15 ? 128 : i + 30;  // 128: no controller
    // The half puts the value in the middle of its 1/129 step, so rounding cannot move it to a
    // neighbour. Controller 30 is stored as 30.5 / 129, about 0.236, and multiplying by 129 gives
    // 30.5, which truncates to 30.
    putFloat(midi, (static_cast<float>(c) + 0.5f) / 129.f, false);
  }
  writeFile(files() / "Map.qrm", midi);
  dialog->choose((files() / "Map.qrm").string());
  click(rectOf(kTagLoadMidi));
  for (int i = 0; i < kNumSoundParams; ++i) {
    EXPECT_EQ(effect->getMidiCC(i), i == 15 ? kNoController : i + 30) << i;
  }
  EXPECT_TRUE(wholeEditorDrawn());
}

TEST_F(FileCommands, CancelChangesNothing) {
  choosePreset(5);
  for (const Kind& k : kKinds) {
    dialog->cancel();
    click(rectOf(k.loadTag));
    dialog->cancel();
    click(rectOf(k.saveTag));
  }
  // Three kinds with one load and one save each: every click did reach a dialog, so the unchanged
  // state below is due to Cancel.
  EXPECT_EQ(dialog->requests.size(), 6u);
  EXPECT_EQ(effect->getPresetNo(), 5);  // a bank load that ran would have selected 0
  EXPECT_STREQ(editor->currDir(), "");
  EXPECT_STREQ(editor->currBank(), "");
  EXPECT_STREQ(editor->currPreset(), "");
  EXPECT_STREQ(editor->currMidi(), "");
  EXPECT_FALSE(wholeEditorDrawn());
}

TEST_F(FileCommands, MissingFilesChangeNoPresetButABankLoadStillSelectsPresetZero) {
  choosePreset(5);
  const std::string before = currentName();
  dialog->choose((files() / "Gone.qrv").string());
  click(rectOf(kTagLoadPreset));
  EXPECT_EQ(effect->getPresetNo(), 5);
  EXPECT_EQ(currentName(), before);
  // Name and folder are remembered as soon as a file is chosen, whether or not it can be opened,
  // and the editor is redrawn as well.
  EXPECT_EQ(editor->currPreset(), std::string("Gone.qrv"));
  EXPECT_EQ(editor->currDir(), folder());
  EXPECT_TRUE(wholeEditorDrawn());

  dialog->choose((files() / "Gone.qrb").string());
  click(rectOf(kTagLoadBank));
  // The effect moves to preset 0 although no bank was read, while the name field and the menu stay
  // at preset 5.
  EXPECT_EQ(effect->getPresetNo(), 0);
  EXPECT_STREQ(editor->psName->getText(), before.c_str());  // the panel keeps showing it
  EXPECT_EQ(editor->psMenu->getCurrentIndex(), 5);
  EXPECT_EQ(editor->currBank(), std::string("Gone.qrb"));
  EXPECT_TRUE(wholeEditorDrawn());
}

TEST_F(FileCommands, ReadOnlyFileLoadsAndTheNextDialogOpensInItsFolder) {
  const auto locked = files() / "locked";
  std::filesystem::create_directories(locked);
  writeFile(locked / "Safe.qrv", presetImage("Read Only"));
  // Neither the file nor its folder can be written, so the load has to manage with read access
  // alone.
  chmod((locked / "Safe.qrv").c_str(), 0444);
  chmod(locked.c_str(), 0555);
  dialog->choose((locked / "Safe.qrv").string());
  click(rectOf(kTagLoadPreset));
  EXPECT_EQ(currentName(), "Read Only");
  dialog->cancel();
  click(rectOf(kTagLoadBank));
  EXPECT_EQ(lastRequest().initialFolder, locked.string() + "/");
  // Removing a file needs write permission on its folder, so this has to be restored for the
  // temporary folder to be cleaned up.
  chmod(locked.c_str(), 0755);
}

TEST_F(FileCommands, ShortFilesLeaveZeroForWhatIsMissingAndLongFilesAreReadToTheImageSize) {
  const auto full = presetImage("Sized");
  struct Case {
    std::size_t length;
    int valuesPresent;
    bool loaded;
  };
  // In order: 100 bytes too many; header, name and 10 floats; header alone; one byte short of a
  // header; empty. A complete header is enough for the load to take place.
  const Case cases[] = {{full.size() + 100, 48, true},
                        {5 + 24 + 4 * 10, 10, true},
                        {5, 0, true},
                        {4, 0, false},
                        {0, 0, false}};
  choosePreset(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Cuts the image, or lengthens it with bytes of 0x7F that must not turn up in the preset.
    auto bytes = full;
    bytes.resize(c.length, 0x7F);
    writeFile(files() / "Part.qrv", bytes);
    storePresetName(qrv::test::records(*effect)[2], "Untouched");
    // Filled beforehand so that the outcomes differ: values from the file, 0 for what the file
    // lacks, and 0.5 where nothing was loaded.
    for (int i = 0; i < kNumSoundParams; ++i) qrv::test::records(*effect)[2].value[i] = 0.5f;
    dialog->choose((files() / "Part.qrv").string());
    click(rectOf(kTagLoadPreset));
    // The name is complete from 29 bytes on, 5 of header and 24 of name. With the header alone it
    // becomes empty, and without a full header the old one stays.
    EXPECT_EQ(currentName(), !c.loaded ? "Untouched" : c.length >= 29 ? "Sized" : "");
    for (int i = 0; i < kNumSoundParams; ++i) {
      const float expected = !c.loaded ? 0.5f : i < c.valuesPresent ? presetValue(i) : 0.f;
      EXPECT_EQ(qrv::test::records(*effect)[2].value[i], expected) << i;
    }
  }
}

TEST_F(FileCommands, ForeignFilesAreDropped) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  auto wrongFormat = presetImage("Wrong");
  // The format byte of a bank in a file that has the length and layout of a preset, so only that
  // byte can give it away.
  wrongFormat[4] = 0x37;
  auto wrongId = presetImage("Wrong");
  // One flipped bit is enough to make the ID foreign.
  wrongId[0] ^= 0x01;
  const Case cases[] = {{"format byte", wrongFormat}, {"unique ID", wrongId}};
  choosePreset(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storePresetName(qrv::test::records(*effect)[3], "Kept");
    writeFile(files() / "Other.qrv", c.bytes);
    dialog->choose((files() / "Other.qrv").string());
    click(rectOf(kTagLoadPreset));
    EXPECT_EQ(currentName(), "Kept");
  }
}

TEST_F(FileCommands, PathsTooLongForTheRememberedTextsAreRefused) {
  // A first choice that fits, remembered; then paths whose folder or name does not fit.
  writeFile(files() / "Fits.qrv", presetImage("Fits"));
  dialog->choose((files() / "Fits.qrv").string());
  click(rectOf(kTagLoadPreset));
  ASSERT_EQ(currentName(), "Fits");
  // 1100 characters for the folder and 604 for the name. Each path breaks one limit only and keeps
  // the other part short.
  const std::string longFolder = folder() + std::string(1100, 'd') + "/";
  const std::string longName = std::string(600, 'n') + ".qrv";
  for (const std::string& path : {longFolder + "Fits.qrv", folder() + longName}) {
    SCOPED_TRACE(path.size());
    // Renames the current preset in memory, so a reload of the remembered Fits.qrv would bring
    // "Fits" back and be noticed. The number is asked for each time because the bank load at the
    // end of the loop selects preset 0.
    storePresetName(qrv::test::records(*effect)[effect->getPresetNo()], "Not Reloaded");
    dialog->choose(path);
    click(rectOf(kTagLoadPreset));
    // Never the remembered file instead of the chosen one.
    EXPECT_EQ(currentName(), "Not Reloaded");
    EXPECT_EQ(editor->currDir(), folder());
    EXPECT_EQ(editor->currPreset(), std::string("Fits.qrv"));

    dialog->choose(path);
    click(rectOf(kTagSavePreset));
    // The preset in memory is now called "Not Reloaded", so the unchanged bytes prove that the
    // save did not fall back to the remembered file.
    EXPECT_EQ(readFile(files() / "Fits.qrv"), presetImage("Fits"));
    EXPECT_EQ(editor->currPreset(), std::string("Fits.qrv"));

    // Moves off preset 0 again, so that the selection made by the failed bank load is visible in
    // each round.
    choosePreset(7);
    dialog->choose(path);
    click(rectOf(kTagLoadBank));
    EXPECT_EQ(effect->getPresetNo(), 0);  // as for any bank that cannot be opened
    EXPECT_STREQ(editor->currBank(), "");
  }
}

TEST_F(FileCommands, SaveThatCannotBeWrittenStillRemembersTheChoice) {
  // The parent folder does not exist, and the save does not create it, so the file cannot be
  // opened for writing.
  const auto nowhere = files() / "missing-folder" / "Lost.qrm";
  dialog->choose(nowhere.string());
  click(rectOf(kTagSaveMidi));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  EXPECT_EQ(editor->currMidi(), std::string("Lost.qrm"));
  EXPECT_EQ(editor->currDir(), (files() / "missing-folder").string() + "/");
}

TEST_F(FileCommands, RememberedFolderAndNamesOutliveTheInstance) {
  std::filesystem::create_directories(files() / "sub");
  dialog->choose((files() / "Lead.qrv").string());
  click(rectOf(kTagSavePreset));
  // A second folder, chosen last: the one shared folder becomes "sub", while each kind keeps its
  // own file name.
  dialog->choose((files() / "sub" / "All.qrb").string());
  click(rectOf(kTagSaveBank));
  // Replaces the effect and its editor. The new editor has the folder and names before its panel
  // is opened, and the MIDI name stays empty because none was ever chosen.
  makeEffect();
  EXPECT_EQ(editor->currDir(), (files() / "sub").string() + "/");
  EXPECT_EQ(editor->currPreset(), std::string("Lead.qrv"));
  EXPECT_EQ(editor->currBank(), std::string("All.qrb"));
  EXPECT_STREQ(editor->currMidi(), "");
  openPanel();
  dialog->cancel();
  click(rectOf(kTagSavePreset));
  // Folder and name are put together from separate choices: the dialog opens in "sub" and proposes
  // Lead.qrv, although that file was saved one level up.
  EXPECT_EQ(lastRequest().initialFolder, (files() / "sub").string() + "/");
  EXPECT_EQ(lastRequest().defaultName, "Lead.qrv");
}

TEST_F(FileCommands, CommandsDoNothingWhileTheWindowIsClosed) {
  closePanel();
  // Not 0, so a bank load that ran in spite of the closed window would show as a change of preset.
  effect->setPresetNo(9);
  dialog->choose((files() / "x.qrv").string());
  // Called directly, since there are no buttons to click without a panel. An answer is waiting in
  // the dialog, so a command that did run would leave a request.
  editor->savePreset();
  editor->saveBank();
  editor->saveMidi();
  editor->loadPreset(false);
  editor->loadBank(true);
  editor->loadMidi(false);
  EXPECT_TRUE(dialog->requests.empty());
  EXPECT_EQ(effect->getPresetNo(), 9);
}

}  // namespace
}  // namespace qrv::test

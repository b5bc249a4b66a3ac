// The stored defaults, A/B memories and remembered names. The effect is given a stand-in editor
// whose construction and destruction do what the editor's preset-system base will: the effect's
// own constructor loads the defaults through it, and its destruction stores the remembered texts.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effect/editorfactory.h"
#include "effect/qrv.h"
#include "presets/defaultsstore.h"
#include "presets/factorypresets.h"
#include "presets/fileimages.h"
#include "tests/common/storerecords.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

class DefaultsEditor : public AEffEditor, public CPresetSystemEditorHooks {
 public:
  explicit DefaultsEditor(QRV* effect) : AEffEditor(effect), store(*effect, preferences, texts) {}
  ~DefaultsEditor() override { store.storePathsAndFilenames(); }
  void loadDefaults() override { store.loadDefaults(); }
  void nameChangedExternal(const char*) override {}
  void endLearn() override {}
  void endCancel() override {}

  // Declaration order matters: store is built from references to preferences and texts, so both
  // must be constructed before it and destroyed after it.
  qrv::prefs::Preferences preferences{qrv::kPreferencesIdentifier};
  qrv::RememberedTexts texts;
  qrv::DefaultsStore store;
};

}  // namespace

// Stays outside the unnamed namespace so that it has external linkage and the effect's code can
// link to it.
AEffEditor* createQRVEditor(QRV* effect) { return new DefaultsEditor(effect); }

namespace {

using qrv::prefs::Preferences;
constexpr int kParams = 48;
constexpr int kPresets = 61;

// Answers just the version query, with 2400; any other opcode gets 0.
VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// One effect with its editor. Leaving the scope destroys both and stores the remembered texts, so
// the tests use inner blocks to finish one instance before the next one reads the preferences.
struct Instance {
  std::unique_ptr<QRV> effect = std::make_unique<QRV>(&hostCallback);
  // The cast holds because createQRVEditor above makes nothing but a DefaultsEditor.
  DefaultsEditor& editor() { return *static_cast<DefaultsEditor*>(effect->getEditor()); }
  qrv::DefaultsStore& store() { return editor().store; }
  qrv::RememberedTexts& texts() { return editor().texts; }
};

// Copies all 61 records as raw bytes, so a comparison also covers what follows the terminator in a
// name.
std::vector<unsigned char> bankBytes(QRV& e) {
  const auto* p = reinterpret_cast<const unsigned char*>(qrv::test::records(e));
  return {p, p + kPresets * sizeof(qrv::presetstruct)};
}

std::vector<float> liveValues(QRV& e) {
  std::vector<float> v;
  // Indices 0 to 47 are the preset's values and 48 to 95 the controller assigned to each of them.
  for (int i = 0; i < 96; ++i) v.push_back(e.getParameter(i));
  return v;
}

// A preset that differs from every factory preset in name and values; kept within the steps the
// parameter model stores as given.
void makeDistinct(qrv::presetstruct& p, const char* name, float base) {
  qrv::storePresetName(p, name);
  // Values rise by 0.001 per parameter: a base of 0.6 gives 0.6 up to 0.647, so values landing at
  // a wrong index would show.
  for (int i = 0; i < kParams; ++i) p.value[i] = base + 0.001f * static_cast<float>(i);
}

// The floats are compared exactly, without tolerance, because a factory preset has to be copied
// and not recomputed.
bool isFactoryBank(QRV& e) {
  for (int p = 0; p < kPresets; ++p) {
    if (std::strncmp(qrv::test::records(e)[p].name, qrv::factoryPresetName(p), 24) != 0)
      return false;
    for (int i = 0; i < kParams; ++i)
      if (qrv::test::records(e)[p].value[i] !=
          qrv::factoryPresetRow(p)[static_cast<std::size_t>(i)])
        return false;
  }
  return true;
}

std::string configFile(const std::string& config) {
  return config + "/" + qrv::kPreferencesIdentifier + ".plist";
}

class Defaults : public PrefsTest {};

TEST_F(Defaults, WithNothingStoredAnInstanceStartsFromTheFactory) {
  Instance a;
  EXPECT_TRUE(isFactoryBank(*a.effect));
  EXPECT_EQ(a.effect->getPresetNo(), 0);
  EXPECT_EQ(a.effect->getMidiCC(0), 20);
  EXPECT_EQ(a.effect->getMidiCC(47), 106);
  EXPECT_STREQ(a.texts().currDir, "");
  EXPECT_STREQ(a.texts().currBank, "");
  EXPECT_STREQ(a.texts().currPreset, "");
  EXPECT_STREQ(a.texts().currMidi, "");
}

TEST_F(Defaults, ANewInstanceStartsWithTheStoredBankThenTheStoredPreset) {
  std::vector<unsigned char> savedBank;
  qrv::presetstruct savedPreset{};
  {
    Instance a;
    // The values repeat after 20 presets (0 and 20 both start from 0.1), but the numbered names
    // keep all 61 records different.
    for (int p = 0; p < kPresets; ++p)
      makeDistinct(qrv::test::records(*a.effect)[p], ("Stored " + std::to_string(p)).c_str(),
                   0.1f + 0.01f * static_cast<float>(p % 20));
    a.store().saveDefaultBank();
    // Taken before preset 3 is edited, so the expected bank still holds "Stored 3" there. The
    // later edit must reach the next instance through the default preset alone.
    savedBank = bankBytes(*a.effect);
    // Saving from slot 3 shows that the stored preset goes to slot 0 at start, wherever it was
    // saved from.
    a.effect->setPresetNo(3);
    makeDistinct(qrv::test::records(*a.effect)[3], "The default preset", 0.6f);
    savedPreset = qrv::test::records(*a.effect)[3];
    a.store().saveDefaultPreset();
  }
  Instance b;
  std::vector<unsigned char> expected = savedBank;
  std::memcpy(expected.data(), &savedPreset, sizeof savedPreset);  // over the bank's preset 0
  EXPECT_EQ(bankBytes(*b.effect), expected);
  EXPECT_EQ(b.effect->getPresetNo(), 0);
  for (int i = 0; i < kParams; ++i) {
    if (i == 30 || i == 31 || i == 35 || i == 36) continue;  // rescaled by the parameter model
    EXPECT_EQ(b.effect->getParameter(i), savedPreset.value[i]) << i;
  }
}

TEST_F(Defaults, ANewInstanceStartsWithTheStoredMidiSettings) {
  {
    Instance a;
    // A controller is held as the middle of one of 129 steps: 7.5 / 129 times 129 is 7.5, which
    // reads as controller 7. The top step, 128, means no controller.
    a.effect->setParameter(kParams + 3, 7.5f / 129.f);
    a.effect->setParameter(kParams + 5, 128.5f / 129.f);
    a.store().saveDefaultMidi();
  }
  Instance b;
  EXPECT_EQ(b.effect->getMidiCC(3), 7);
  // The lookup from controller to parameter has to be rebuilt too, not just the list of
  // assignments.
  EXPECT_EQ(b.effect->getMidiParam(7), 3);
  EXPECT_EQ(b.effect->getMidiCC(5), qrv::kNoController);
  EXPECT_EQ(b.effect->getParameter(kParams + 3), 7.5f / 129.f);
  // A parameter that was not reassigned keeps its factory controller after the round trip.
  EXPECT_EQ(b.effect->getMidiCC(0), 20);
}

// What the 32-bit build keeps under "DefaultBank" is a path; neither that nor an image of the
// wrong size is taken for a bank.
TEST_F(Defaults, ADefaultBankThatIsNotABankImageIsMissing) {
  std::vector<unsigned char> shortBank;
  {
    Instance a;
    // Makes the bank differ from the factory one; otherwise an accepted short image could not be
    // told from a refused one.
    makeDistinct(qrv::test::records(*a.effect)[0], "Not to be loaded", 0.3f);
    qrv::bankfilestruct image{};
    qrv::BankToBuffer(*a.effect, &image);
    // Drops the last byte of a real image, so nothing but its length is wrong.
    shortBank.assign(image.bytes, image.bytes + sizeof image.bytes - 1);
  }
  for (int variant = 0; variant < 2; ++variant) {
    {
      // This store ends with its block, before the new instance starts and reads the file.
      Preferences other(qrv::kPreferencesIdentifier);
      if (variant == 0) {
        other.setString("DefaultBank", "/Users/x/Library/Banks/My.qrb");
      } else {
        other.setData("DefaultBank", shortBank);
      }
      ASSERT_TRUE(other.synchronize());
    }
    Instance b;
    EXPECT_TRUE(isFactoryBank(*b.effect)) << variant;
  }
}

TEST_F(Defaults, ResetDefaultsAreGoneForTheNextInstance) {
  {
    Instance a;
    makeDistinct(qrv::test::records(*a.effect)[10], "Gone", 0.2f);
    a.store().saveDefaultBank();
    a.store().saveDefaultPreset();
  }
  {
    Instance b;
    // Proves that the first instance's defaults did arrive, so the factory bank seen below is the
    // work of the resets.
    EXPECT_FALSE(isFactoryBank(*b.effect));
    b.store().resetDefaultBank();
    b.store().resetDefaultPreset();
  }
  Instance c;
  EXPECT_TRUE(isFactoryBank(*c.effect));
  // The key itself must be gone; a stored copy of the factory bank would pass the check above.
  EXPECT_EQ(Preferences(qrv::kPreferencesIdentifier).copyData("DefaultBank"), std::nullopt);
}

TEST_F(Defaults, MemoriesRecallIntoTheCurrentPresetAcrossInstances) {
  qrv::presetstruct stored{};
  {
    Instance a;
    a.effect->setPresetNo(3);
    makeDistinct(qrv::test::records(*a.effect)[3], "Memory A", 0.4f);
    stored = qrv::test::records(*a.effect)[3];
    a.store().storeA();
  }
  Instance b;
  // Slot 7 differs from slot 3, where the memory was stored, so a recall that went back to the
  // original slot would fail.
  b.effect->setPresetNo(7);
  const std::vector<unsigned char> before = bankBytes(*b.effect);
  b.store().recallA();
  EXPECT_EQ(std::memcmp(&qrv::test::records(*b.effect)[7], &stored, sizeof stored), 0);
  EXPECT_EQ(b.effect->getPresetNo(), 7);
  EXPECT_EQ(b.effect->getParameter(0), stored.value[0]);
  std::vector<unsigned char> after = bankBytes(*b.effect);
  // Puts the old slot 7 back into the new bytes, which leaves the other 60 records to decide the
  // comparison.
  std::memcpy(after.data() + 7 * sizeof(qrv::presetstruct),
              before.data() + 7 * sizeof(qrv::presetstruct), sizeof(qrv::presetstruct));
  EXPECT_EQ(after, before);  // no other preset changed

  // Nothing under memory B: nothing changes.
  const std::vector<unsigned char> bank = bankBytes(*b.effect);
  // The live values are compared as well as the records, since a recall that finds nothing must
  // leave both alone.
  const std::vector<float> live = liveValues(*b.effect);
  b.store().recallB();
  EXPECT_EQ(bankBytes(*b.effect), bank);
  EXPECT_EQ(liveValues(*b.effect), live);
}

// Open instances share one pair of memories: each recall takes what was stored last, by
// whichever instance stored it, and not what was there when the recalling one started.
TEST_F(Defaults, OpenInstancesShareTheMemoriesAndTheLastStoreWins) {
  Instance a, b;
  b.effect->setPresetNo(2);
  b.store().recallA();  // nothing stored yet: b has read the memories
  // Fills slot 4 of the given instance, runs the store operation and returns the record as it then
  // stands, for comparison with what the other instance recalls.
  auto store = [](Instance& i, void (qrv::DefaultsStore::*op)(), const char* name, float base) {
    i.effect->setPresetNo(4);
    makeDistinct(qrv::test::records(*i.effect)[4], name, base);
    (i.store().*op)();
    return qrv::test::records(*i.effect)[4];
  };
  struct Step {
    Instance& storer;
    Instance& recaller;
    void (qrv::DefaultsStore::*store)();
    void (qrv::DefaultsStore::*recall)();
    const char* name;
    float base;
  };
  // Memory A is stored by each instance in turn, then memory B twice by the same one, so a
  // recaller that kept its first reading would fail at the second or fourth step.
  const Step steps[] = {
      {a, b, &qrv::DefaultsStore::storeA, &qrv::DefaultsStore::recallA, "First in A", 0.2f},
      {b, a, &qrv::DefaultsStore::storeA, &qrv::DefaultsStore::recallA, "Second in A", 0.3f},
      {a, b, &qrv::DefaultsStore::storeB, &qrv::DefaultsStore::recallB, "First in B", 0.4f},
      {a, b, &qrv::DefaultsStore::storeB, &qrv::DefaultsStore::recallB, "Again in B", 0.5f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const qrv::presetstruct stored = store(s.storer, s.store, s.name, s.base);
    // Slot 9 is not the slot that was stored from, so the matching record must come from the
    // recall.
    s.recaller.effect->setPresetNo(9);
    (s.recaller.store().*s.recall)();
    EXPECT_EQ(std::memcmp(&qrv::test::records(*s.recaller.effect)[9], &stored, sizeof stored), 0);
  }
}

TEST_F(Defaults, RememberedTextsComeBackByteForByte) {
  // Builds 1023 bytes, which with the terminator fill the 1024 bytes of room. The expression b %
  // 255 + 1 runs through 2 to 255 and then 1, so no zero byte cuts the text short, and slashes
  // inside become 'x'.
  std::string folder = "/";
  for (int b = 1; folder.size() < 1022; ++b) {
    const char c = static_cast<char>(b % 255 + 1);
    folder += c == '/' ? 'x' : c;
  }
  folder += "/";
  ASSERT_EQ(folder.size(), 1023u);
  std::string name;
  // Holds each byte from 1 to 255 once, control characters and the slash included.
  for (int b = 1; b <= 255; ++b) name += static_cast<char>(b);
  {
    Instance a;
    // The extra byte copies the terminator along with the text.
    std::memcpy(a.texts().currDir, folder.c_str(), folder.size() + 1);
    std::memcpy(a.texts().currPreset, name.c_str(), name.size() + 1);
    std::strcpy(a.texts().currBank, "Caf\x8E.qrb");  // 0x8E is é in Mac OS Roman
  }
  // A reader of the preferences sees Mac OS Roman text.
  Preferences reader(qrv::kPreferencesIdentifier);
  EXPECT_EQ(reader.copyString("CurrBank"), "Caf\xC3\xA9.qrb");
  // A text that was left empty is stored as an empty string and not left out.
  EXPECT_EQ(reader.copyString("CurrMidi"), "");

  Instance b;
  EXPECT_EQ(std::string(b.texts().currDir), folder);
  EXPECT_EQ(std::string(b.texts().currPreset), name);
  EXPECT_STREQ(b.texts().currBank, "Caf\x8E.qrb");
  EXPECT_STREQ(b.texts().currMidi, "");
}

TEST_F(Defaults, StoredTextsThatDoNotFitLeaveTheHolders) {
  {
    Preferences other(qrv::kPreferencesIdentifier);
    other.setString("CurrDir", std::string(1024, 'd'));  // one byte over its room
    other.setString("CurrBank", std::string(511, 'b'));  // just fits
    other.setString("CurrPreset", "\xC4\x80.qrv");       // not Mac OS Roman
    other.setInteger("CurrMidi", 5);                     // not a string
    ASSERT_TRUE(other.synchronize());
  }
  // The one text that fits is taken although its neighbours are refused, so each key is judged by
  // itself.
  Instance b;
  EXPECT_STREQ(b.texts().currDir, "");
  EXPECT_EQ(std::string(b.texts().currBank), std::string(511, 'b'));
  EXPECT_STREQ(b.texts().currPreset, "");
  EXPECT_STREQ(b.texts().currMidi, "");
}

TEST_F(Defaults, StoredImagesAreTheWritersBytes) {
  {
    Instance a;
    a.store().saveDefaultPreset();
    a.store().saveDefaultMidi();
    a.store().storeB();
  }
  Preferences reader(qrv::kPreferencesIdentifier);
  const auto preset = reader.copyData("DefaultPreset");
  const auto midi = reader.copyData("DefaultMidi");
  const auto memo = reader.copyData("MemoBPreset");
  ASSERT_TRUE(preset && midi && memo);
  // Five leading bytes, a 24-byte name and 48 four-byte values: 5 + 24 + 192 = 221. The MIDI image
  // has no name: 5 + 192 = 197.
  ASSERT_EQ(preset->size(), 221u);
  ASSERT_EQ(midi->size(), 197u);
  // Both were taken from the same unedited preset, so a memory and a default preset share one
  // format.
  EXPECT_EQ(*memo, *preset);
  EXPECT_EQ(std::string(preset->begin(), preset->begin() + 5), "N5QT\x21");
  EXPECT_EQ(std::string(preset->begin() + 5,
                        preset->begin() + 5 + std::strlen(qrv::factoryPresetName(0))),
            qrv::factoryPresetName(0));
  EXPECT_EQ(std::string(midi->begin(), midi->begin() + 5), "N5QT\x0B");
  float first;
  std::memcpy(&first, midi->data() + 5, 4);
  // The first value is the factory controller 20, kept as the middle of its step.
  EXPECT_EQ(first, 20.5f / 129.f);
  EXPECT_TRUE(std::filesystem::exists(configFile(config)));
}

}  // namespace

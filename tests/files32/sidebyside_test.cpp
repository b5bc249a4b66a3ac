// Both builds in one user's preferences: the 64-bit build keeps its bank image under
// "DefaultBank", the 32-bit build a path there and its "param" keys beside. Neither reads the
// other's value as its own, neither's reset forgets the other's, and every other key of each
// survives the other's writes. One key holds one value: setting a default bank in one build
// replaces the other's, which the other then reads as none.
#include <cstring>

#include "effect/qrv.h"
#include "presets/defaultsstore.h"
#include "presets/factorypresets.h"
#include "tests/files32/support.h"

namespace qrv::files32::test {
namespace {

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// The 64-bit side: an effect and its stored defaults over a preferences store of its own.
struct Build64 {
  QRV effect{&hostCallback};
  prefs::Preferences preferences{kPreferencesIdentifier};
  RememberedTexts texts;
  DefaultsStore store{effect, preferences, texts};
  std::string name(int p) {
    char n[25];
    readName(effect.bank(), p, n);
    return n;
  }
};

class SideBySide : public Files32Test {};

TEST_F(SideBySide, BothBuildsKeepTheirDefaultsInOneFile) {
  prefs::Preferences other(kPreferencesIdentifier);
  // The 32-bit store's default controller map.
  for (int i = 0; i < 48; ++i) other.setInteger("param" + std::to_string(1000 + i).substr(1), i);
  other.synchronize();

  {  // The 64-bit build stores a default bank, a default preset and memory A.
    Build64 b;
    char name[] = "Stored by the 64-bit";
    b.effect.setPresetNo(3);
    b.effect.setPresetName(name);
    b.store.saveDefaultBank();
    b.store.saveDefaultPreset();
    b.store.storeA();
  }
  const auto image = prefs::Preferences(kPreferencesIdentifier).copyData("DefaultBank");
  ASSERT_TRUE(image);

  // The 32-bit build sees no default bank of its own, and its reset leaves the image.
  const ClampingBank start = bank;
  files->loadDefaultBank();
  EXPECT_EQ(bank.names, start.names);
  files->resetDefaultBank();
  EXPECT_EQ(prefs::Preferences(kPreferencesIdentifier).copyData("DefaultBank"), image);
  {
    Build64 b;
    b.store.loadDefaultBank();
    EXPECT_EQ(b.name(3), "Stored by the 64-bit");
  }

  // The 32-bit build names its own default bank: the key now holds the path.
  ClampingBank mine;
  mine.names[0] = "Stored by the 32-bit";
  writeRaw(file("Mine.qrb"), bankImage(mine, kId));
  dialog->choose(file("Mine.qrb"));
  files->defaultBank();
  EXPECT_EQ(bank.names[0], "Stored by the 32-bit");
  {
    // The 64-bit build reads the path as no image: factory bank, preset 0 selected; its reset
    // and its own writes leave the path and the "param" keys.
    Build64 b;
    b.effect.setPresetNo(5);
    b.store.loadDefaultBank();
    EXPECT_EQ(b.effect.getPresetNo(), 0);
    EXPECT_EQ(b.name(3), factoryPresetName(3));
    b.store.resetDefaultBank();
    b.store.storeB();
    b.store.saveDefaultMidi();
  }
  prefs::Preferences after(kPreferencesIdentifier);
  EXPECT_EQ(after.copyString("DefaultBank"), file("Mine.qrb"));
  for (int i = 0; i < 48; ++i)
    EXPECT_EQ(after.copyInteger("param" + std::to_string(1000 + i).substr(1)), i);
  for (const char* key : {"DefaultPreset", "MemoAPreset", "MemoBPreset", "DefaultMidi"})
    EXPECT_TRUE(after.copyData(key)) << key;

  // And the 32-bit build still loads its bank from the path.
  bank = ClampingBank();
  files->loadDefaultBank();
  EXPECT_EQ(bank.names[0], "Stored by the 32-bit");
}

}  // namespace
}  // namespace qrv::files32::test

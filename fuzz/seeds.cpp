// Writes a starting corpus for each fuzzer: the images as the writers make them, in both byte
// orders, and a preferences file as the store writes it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_effect.h"
#include "fuzz/fuzz_files32.h"
#include "platform/prefs/preferences.h"
#include "presets/fileimages.h"
#include "util/stepped.h"

namespace {

void put(const std::string& path, const std::vector<unsigned char>& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The flag byte, then the image; a second seed in the other byte order (unique ID and floats
// reversed, names as they are) with the reverse flag set.
template <typename Image>
void seedImage(const std::string& folder, const Image& image, std::size_t records,
               std::size_t recordSize, std::size_t floatsAt, std::size_t floats) {
  std::vector<unsigned char> b(1, 0);
  b.insert(b.end(), image.bytes, image.bytes + sizeof image.bytes);
  put(folder + "/native", b);
  qrv::mySwapBytes(&b[1]);
  for (std::size_t r = 0; r < records; ++r)
    for (std::size_t i = 0; i < floats; ++i)
      qrv::mySwapBytes(&b[1 + r * recordSize + floatsAt + 4 * i]);
  b[0] = 1;
  put(folder + "/reversed", b);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: %s PRESET_DIR BANK_DIR MIDI_DIR PREFS_DIR MIDI32_DIR PARAM_KEYS_DIR "
                 "DEFAULT_BANK_DIR\n",
                 argv[0]);
    return 2;
  }
  QRV& e = qrv::fuzz::effect();
  qrv::presetfilestruct preset{};
  qrv::bankfilestruct bank{};
  qrv::midifilestruct midi{};
  qrv::PresetToBuffer(e, &preset);
  qrv::BankToBuffer(e, &bank);
  qrv::MidiToBuffer(e, &midi);
  seedImage(argv[1], preset, 1, 0, 29, 48);
  seedImage(argv[2], bank, 61, 216, 29, 48);
  seedImage(argv[3], midi, 1, 0, 5, 48);

  using qrv::prefs::Value;
  const qrv::prefs::Changes small = {
      {"CurrDir", Value(std::string("/home/u/Sounds/"))},
      {"CurrPreset", Value(std::string("Caf\xE2\x88\x9A\xC2\xA9.qrv"))},
      {"param000", Value(std::int64_t{20})},
      {"DefaultPreset", Value(qrv::prefs::Data(preset.bytes, preset.bytes + sizeof preset.bytes))}};
  put(std::string(argv[4]) + "/small", qrv::prefs::mergePreferences({}, small));

  // The 32-bit build's: its MIDI settings, a full set of "param" keys, a default bank path.
  qrv::fuzz::HeldMap map;
  for (int i = 0; i < qrv::kNumSoundParams; ++i)
    if (i % 5) map.attachMidi(i, 20 + i);
  put(std::string(argv[5]) + "/native", qrv::files32::midiImage(map, 0x5451354E));
  qrv::prefs::Changes keys;
  for (int i = 0; i < qrv::kNumSoundParams; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "param%03d", i);
    keys.emplace(key, Value(std::int64_t{i % 7 ? 20 + i : 999}));
  }
  put(std::string(argv[6]) + "/keys", qrv::prefs::mergePreferences({}, keys));
  const qrv::prefs::Changes path = {
      {"DefaultBank", Value(std::string("/tmp/Default.qrb"))},
      {"DefaultPreset", Value(qrv::prefs::Data(preset.bytes, preset.bytes + sizeof preset.bytes))}};
  put(std::string(argv[7]) + "/path", qrv::prefs::mergePreferences({}, path));
  return 0;
}

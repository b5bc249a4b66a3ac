/*
 * Saves and loads the plug-in's settings as whole file images, and the remembered texts as
 * strings, in the user's preferences. A save fills a zeroed image from the effect, stores it under
 * its key and synchronizes. A load copies the stored bytes into a zeroed image and gives it to the
 * reader of that image type. The default preset and the A/B memories share storePreset and
 * recallPreset and differ just in their key.
 */
#include "presets/defaultsstore.h"

#include <cstring>
#include <string_view>

#include "presets/fileimages.h"
#include "presets/macroman.h"

namespace qrv {

namespace {

// These keys name data already in users' preferences: with a changed key, what was stored under
// the old one is no longer found.
constexpr char kDefaultBank[] = "DefaultBank";
constexpr char kDefaultPreset[] = "DefaultPreset";
constexpr char kDefaultMidi[] = "DefaultMidi";
constexpr char kMemoA[] = "MemoAPreset";
constexpr char kMemoB[] = "MemoBPreset";

template <typename Image>
std::span<const unsigned char> bytesOf(const Image& image) {
  // The span points into the image and owns nothing, so it must be used while the image lives.
  return {image.bytes, sizeof image.bytes};
}

// The stored image of a key into a zero-filled image; only data of exactly the image's size
// is taken, anything else is missing. Read as last stored by any instance: all of them share
// one set of values, and the last store wins.
template <typename Image>
void copyImage(prefs::Preferences& preferences, const char* key, Image& image) {
  preferences.refresh();
  const auto data = preferences.copyData(key);
  // On a mismatch the image keeps its content, so callers must pass it zeroed.
  if (data && data->size() == sizeof image.bytes)
    std::memcpy(image.bytes, data->data(), sizeof image.bytes);
}

template <std::size_t Room>
void storeText(prefs::Preferences& preferences, const char* key, const char (&holder)[Room]) {
  // Room is deduced from the array, so the scan ends with the holder even without a terminator.
  const std::size_t length = strnlen(holder, Room);
  if (length == Room) return;  // no terminator: not a text this holder could have given
  preferences.setString(key, macRomanToUtf8(std::string_view(holder, length)));
}

template <std::size_t Room>
void recallText(prefs::Preferences& preferences, const char* key, char (&holder)[Room]) {
  if (const auto text = preferences.copyString(key)) utf8ToMacRoman(*text, holder, Room);
}

}  // namespace

void DefaultsStore::loadDefaults() {
  // The bank goes first: its reader selects preset 0 and the default preset is then read into the
  // loaded bank. In the other order the bank would overwrite that preset.
  loadDefaultBank();
  loadDefaultPreset();
  loadDefaultMidi();
  recallPathsAndFilenames();
}

void DefaultsStore::loadDefaultBank() {
  bankfilestruct image{};
  copyImage(preferences, kDefaultBank, image);
  BufferToBank(effect, &image, false, panel);
}

void DefaultsStore::loadDefaultPreset() { recallPreset(kDefaultPreset); }

void DefaultsStore::loadDefaultMidi() {
  midifilestruct image{};
  copyImage(preferences, kDefaultMidi, image);
  BufferToMidi(effect, &image, false);
}

void DefaultsStore::saveDefaultBank() {
  bankfilestruct image{};
  BankToBuffer(effect, &image);
  preferences.setData(kDefaultBank, bytesOf(image));
  preferences.synchronize();
}

void DefaultsStore::saveDefaultPreset() { storePreset(kDefaultPreset); }

void DefaultsStore::saveDefaultMidi() {
  midifilestruct image{};
  MidiToBuffer(effect, &image);
  preferences.setData(kDefaultMidi, bytesOf(image));
  preferences.synchronize();
}

void DefaultsStore::storeA() { storePreset(kMemoA); }
void DefaultsStore::storeB() { storePreset(kMemoB); }
void DefaultsStore::recallA() { recallPreset(kMemoA); }
void DefaultsStore::recallB() { recallPreset(kMemoB); }

void DefaultsStore::resetDefaultBank() {
  // The 32-bit build keeps the path of its default bank under the same key: not ours to forget.
  preferences.refresh();
  // Images are stored with setData, so a value that reads back as a string did not come from
  // saveDefaultBank.
  if (preferences.copyString(kDefaultBank)) return;
  reset(kDefaultBank);
}
void DefaultsStore::resetDefaultPreset() { reset(kDefaultPreset); }
void DefaultsStore::resetDefaultMidi() { reset(kDefaultMidi); }

void DefaultsStore::recallPathsAndFilenames() {
  recallText(preferences, "CurrDir", texts.currDir);
  recallText(preferences, "CurrBank", texts.currBank);
  recallText(preferences, "CurrPreset", texts.currPreset);
  recallText(preferences, "CurrMidi", texts.currMidi);
}

void DefaultsStore::storePathsAndFilenames() {
  storeText(preferences, "CurrDir", texts.currDir);
  storeText(preferences, "CurrBank", texts.currBank);
  storeText(preferences, "CurrPreset", texts.currPreset);
  storeText(preferences, "CurrMidi", texts.currMidi);
  preferences.synchronize();
}

void DefaultsStore::storePreset(const char* key) {
  presetfilestruct image{};
  PresetToBuffer(effect, &image);
  preferences.setData(key, bytesOf(image));
  preferences.synchronize();
}

void DefaultsStore::recallPreset(const char* key) {
  presetfilestruct image{};
  copyImage(preferences, key, image);
  BufferToPreset(effect, &image, false, panel);
}

void DefaultsStore::reset(const char* key) {
  preferences.remove(key);
  preferences.synchronize();
}

}  // namespace qrv

/*
 * Turns presets, banks and controller assignments into fixed-size file images and back, and runs
 * the dialogs around them. A save asks for a path, builds the whole image in memory and writes it
 * in one call. A load reads at most the kind's size into memory, checks the header and then stores
 * what follows. The record readers change the bank and the panel but do not apply anything, so
 * loadBank and loadPreset call setPresetNo afterwards. The default bank is found through the
 * preferences, which are refreshed before its key is examined.
 */
#include "presets/i386/presetfiles.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/gui/filedialog.h"
#include "xplat/xplat_file.h"

namespace qrv::files32 {

const FileKind kPresetFile{"QRVp", "qrv", "QRV Preset", 0x21, 221};
const FileKind kBankFile{"QRVb", "qrb", "QRV Bank", 0x37, 13181};
const FileKind kMidiFile{"QRVm", "qrm", "QRV MIDI Settings", 0x0B, 197};

namespace {

constexpr std::size_t kHeaderSize = 5;
// The format byte follows the four ID bytes, so the payload starts at offset 5 and its words are
// not aligned.
constexpr std::size_t kFormatAt = 4;
constexpr std::size_t kPayloadSize = 4 * kNumSoundParams;
// A record is 24 name bytes and 48 four-byte values, 216 in all: a preset file is 5 + 216 = 221
// bytes, a bank 5 + 61 * 216 = 13181, and a MIDI file without names 5 + 192 = 197.
static_assert(kHeaderSize + kRecordSize == 221 && kHeaderSize + kPayloadSize == 197);
static_assert(kHeaderSize + kNumPresets * kRecordSize == 13181);

Bytes header(std::uint32_t uniqueId, unsigned char format, std::size_t size) {
  Bytes b(size, 0);
  // The ID goes out in memory order, the same order headerMatches compares it in.
  std::memcpy(b.data(), &uniqueId, 4);
  b[kFormatAt] = format;
  return b;
}

// Only this machine's byte order: a file with the ID reversed is another build's or machine's.
bool headerMatches(std::span<const unsigned char> file, std::uint32_t uniqueId,
                   unsigned char format) {
  // The size test comes first, so an empty or very short file is refused before its bytes are
  // looked at.
  return file.size() >= kHeaderSize && std::memcmp(file.data(), &uniqueId, 4) == 0 &&
         file[kFormatAt] == format;
}

float asIs(const unsigned char* at) { return recordFloat(at); }

// One record from what is left of the file: its name (shown as the menu entry's title, and
// in the name field when asked), then its values, each only when whole.
bool readRecordAt(BankView& bank, int preset, std::span<const unsigned char> rest,
                  PresetPanelHooks* panel, bool showName) {
  // The name and the values are judged separately: with 100 bytes left, the name is replaced and
  // shown, but the preset keeps its old values and the answer is false.
  if (rest.size() < kPresetNameLen) return false;
  PresetNameBytes name;
  std::memcpy(name, rest.data() + kRecordNameAt, sizeof name);
  bank.setName(preset, name);
  if (panel) {
    char text[kPresetNameLen + 1];
    // Read back from the bank, so the title shows the name as it was stored, not the raw bytes of
    // the file.
    readName(bank, preset, text);
    panel->setEntryTitle(preset, text);
    if (showName) panel->showPresetName(text);
  }
  if (rest.size() < kRecordSize) return false;
  for (int i = 0; i < kNumSoundParams; ++i)
    bank.setValue(preset, i, asIs(rest.data() + kRecordValuesAt + 4 * static_cast<std::size_t>(i)));
  return true;
}

std::int32_t wordAt(const unsigned char* at) {
  std::int32_t w;
  // Copied rather than read through a pointer cast, because the words sit at odd offsets in the
  // file.
  std::memcpy(&w, at, 4);
  return w;
}

// The chosen path as the file layer's folder and name; false when it does not fit them.
bool split(const std::string& path, char (&name)[kXPlatNameRoom], char (&folder)[kXPlatDirRoom]) {
  // Both are emptied first, so a call that fills in neither is seen as a failure by the test at
  // the end.
  name[0] = 0;
  folder[0] = 0;
  XPlatGetFileNameAndDir(path.c_str(), name, folder);
  return folder[0] != 0 && name[0] != 0;
}

// Up to the kind's size of the file's bytes; none when it cannot be opened.
std::optional<Bytes> readFile(const std::string& path, std::size_t size) {
  char name[kXPlatNameRoom];
  char folder[kXPlatDirRoom];
  if (!split(path, name, folder)) return std::nullopt;
  void* file = nullptr;
  XPlatFileOpen(name, folder, &file, false);
  if (!file) return std::nullopt;
  // No more than this is read, so extra bytes at the end of a longer file are ignored.
  Bytes bytes(size, 0);
  const long got =
      XPlatFileRead(file, reinterpret_cast<char*>(bytes.data()), static_cast<long>(size));
  XPlatFileClose(file);
  // Shrunk to the count read, so a short file looks short to the readers instead of ending in
  // zeros.
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

// A complete new file renamed over the chosen one, with its codes set before the rename.
void writeFile(const std::string& path, const FileKind& kind, const Bytes& bytes) {
  char name[kXPlatNameRoom];
  char folder[kXPlatDirRoom];
  if (!split(path, name, folder)) return;
  void* file = nullptr;
  XPlatFileOpen(name, folder, &file, true);
  if (!file) return;
  XPlatFileSetAttribute(file, kTypeAttribute, kind.type);
  XPlatFileSetAttribute(file, kCreatorAttribute, kCreator);
  XPlatFileWrite(file, reinterpret_cast<const char*>(bytes.data()),
                 static_cast<long>(bytes.size()));
  XPlatFileClose(file);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name comes back whole;
// "dir/bass.qrv" gives "bass.qrv".
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

Bytes presetImage(const BankView& bank, int preset, std::uint32_t uniqueId) {
  Bytes b = header(uniqueId, kPresetFile.format, kPresetFile.size);
  writeRecord(bank, preset, b.data() + kHeaderSize);
  return b;
}

Bytes bankImage(const BankView& bank, std::uint32_t uniqueId) {
  Bytes b = header(uniqueId, kBankFile.format, kBankFile.size);
  // Record k starts at 5 + 216 * k: preset 1 at 221, preset 60 at 12965, which ends exactly at
  // 13181.
  for (int k = 0; k < kNumPresets; ++k)
    writeRecord(bank, k, b.data() + kHeaderSize + kRecordSize * static_cast<std::size_t>(k));
  return b;
}

Bytes midiImage(ControllerMap& map, std::uint32_t uniqueId) {
  Bytes b = header(uniqueId, kMidiFile.format, kMidiFile.size);
  for (int i = 0; i < kNumSoundParams; ++i) {
    const long cc = map.getMidiCC(i);
    // Whatever number the map holds outside 0 to 127, the file gets the single value 999 for no
    // controller.
    const std::int32_t number =
        cc >= 0 && cc < 128 ? static_cast<std::int32_t>(cc) : kNoControllerNumber;
    std::memcpy(b.data() + kHeaderSize + 4 * static_cast<std::size_t>(i), &number, 4);
  }
  return b;
}

Read readBank(BankView& bank, std::span<const unsigned char> file, std::uint32_t uniqueId,
              PresetPanelHooks* panel) {
  if (!headerMatches(file, uniqueId, kBankFile.format)) return Read::refused;
  // Records are stored as they are read and not taken back: a file that ends inside record 10
  // leaves presets 0 to 9 replaced and those after 10 untouched.
  for (int k = 0; k < kNumPresets; ++k) {
    const std::size_t at = kHeaderSize + kRecordSize * static_cast<std::size_t>(k);
    // A subspan may start at the end of the file but not beyond it. At 221 bytes record 1 starts
    // exactly at the end, gets an empty rest and stops the read.
    if (at > file.size() || !readRecordAt(bank, k, file.subspan(at), panel, false))
      return Read::stopped;
  }
  return Read::complete;
}

Read readPreset(BankView& bank, int preset, std::span<const unsigned char> file,
                std::uint32_t uniqueId, PresetPanelHooks* panel) {
  if (preset < 0 || preset >= kNumPresets) return Read::refused;
  if (!headerMatches(file, uniqueId, kPresetFile.format)) return Read::refused;
  // The matching header guarantees at least 5 bytes, so this subspan is in range.
  return readRecordAt(bank, preset, file.subspan(kHeaderSize), panel, true) ? Read::complete
                                                                            : Read::stopped;
}

bool isFloatAssignmentPayload(std::span<const unsigned char> payload) {
  if (payload.size() < kPayloadSize) return false;
  for (int i = 0; i < kNumSoundParams; ++i) {
    // Read as a float, a controller number such as 999 is about 1.4e-42, far below 0.5 / 129
    // (about 0.0039), so one such word is enough to answer no. The negated test below also answers
    // no for NaN.
    const float v = recordFloat(payload.data() + 4 * static_cast<std::size_t>(i));
    // (c + 0.5) / 129 for c = 0 to 128: never below 0.5 / 129; as a 32-bit number each is
    // above a billion, which no controller number is.
    if (!(v >= 0.5f / 129.f && v <= 1.f)) return false;
  }
  return true;
}

Read readMidi(ControllerMap& map, std::span<const unsigned char> file, std::uint32_t uniqueId) {
  if (!headerMatches(file, uniqueId, kMidiFile.format)) return Read::refused;
  const std::span<const unsigned char> payload = file.subspan(kHeaderSize);
  // This and the next test come before the first change to the map, so a short or refused file
  // leaves the assignments as they were.
  if (payload.size() < kPayloadSize) return Read::stopped;
  if (isFloatAssignmentPayload(payload)) return Read::refused;
  for (int i = 0; i < kNumSoundParams; ++i) {
    const std::int32_t c = wordAt(payload.data() + 4 * static_cast<std::size_t>(i));
    if (c >= 0 && c < 128) {
      map.attachMidi(i, static_cast<int>(c));
    } else {
      map.detachMidiParam(i);
    }
  }
  return Read::complete;
}

bool isOfKind(const std::string& path, const FileKind& kind) {
  char type[16];
  // A type code outweighs the name: a file with the preset code is accepted under another
  // extension, and a ".qrv" file with a different code is not.
  if (XPlatGetAttribute(path.c_str(), kTypeAttribute, type, sizeof type)) {
    char creator[16];
    return std::strcmp(type, kind.type) == 0 &&
           (!XPlatGetAttribute(path.c_str(), kCreatorAttribute, creator, sizeof creator) ||
            std::strcmp(creator, kCreator) == 0);
  }
  const std::string name = nameOf(path);
  const std::string suffix = std::string(".") + kind.extension;
  // The name must be longer than the suffix, so a file called just ".qrv" is not accepted. The
  // comparison is case-sensitive, so "A.QRV" does not match either.
  return name.size() > suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isRememberableName(const std::string& name) {
  if (name.empty() || name.size() > kMaxTypedName) return false;
  for (char c : name) {
    // Plain char may be signed, which would make bytes above 0x7F negative and let them pass the
    // range test.
    const auto b = static_cast<unsigned char>(c);
    if (b == 0 || b > 0x7F) return false;
  }
  return true;
}

PresetFiles::Choice PresetFiles::chooseToLoad(const FileKind& kind, const char* title,
                                              const char* action, std::string& path) {
  gui::FileDialogRequest request;
  request.kind = gui::FileDialogRequest::Kind::open;
  request.title = title;
  request.acceptLabel = action;
  request.filters = {{kind.description, kind.extension}};
  const std::vector<std::string> chosen = gui::runFileDialog(request);
  if (chosen.empty()) return Choice::none;
  // path is overwritten before the file is judged, so callers must go by the answer and not by
  // whether path is filled.
  path = chosen.front();
  // A file the filter would not have listed, or one the file layer cannot name, is no choice.
  char name[kXPlatNameRoom];
  char folder[kXPlatDirRoom];
  if (!isOfKind(path, kind) || !split(path, name, folder)) return Choice::invalid;
  return Choice::file;
}

bool PresetFiles::chooseToSave(const FileKind& kind, const char* title, std::string& remembered,
                               std::string& path) {
  gui::FileDialogRequest request;
  request.kind = gui::FileDialogRequest::Kind::save;
  request.title = title;
  // The name typed last is offered again; it is replaced below as soon as a path is chosen, before
  // anything is written.
  request.defaultName = remembered;
  request.defaultExtension = kind.extension;
  request.filters = {{kind.description, kind.extension}};
  const std::vector<std::string> chosen = gui::runFileDialog(request);
  if (chosen.empty()) return false;
  path = chosen.front();
  // A name that is not ASCII within 126 characters leaves the one remembered before.
  if (const std::string typed = nameOf(path); isRememberableName(typed)) remembered = typed;
  return true;
}

void PresetFiles::loadBank() {
  std::string path;
  // A cancel leaves everything alone, while an invalid choice skips the reading and still ends in
  // setPresetNo(0).
  const Choice choice = chooseToLoad(kBankFile, "Select bank to load...", "Load", path);
  if (choice == Choice::none) return;
  if (choice == Choice::file) {
    const std::optional<Bytes> file = readFile(path, kBankFile.size);
    // A file that stops early may already have replaced some presets, but preset 0 is then not
    // selected or applied.
    if (!file || readBank(bank, *file, uniqueId, panel) != Read::complete) return;
    if (panel) {
      panel->selectEntry(0);
      char name[kPresetNameLen + 1];
      readName(bank, 0, name);
      panel->showPresetName(name);
    }
  }
  map.setPresetNo(0);
}

void PresetFiles::loadPreset() {
  // Taken before the dialog opens, so the file goes into the preset that was current when the
  // command began, even if the number changes meanwhile.
  const long n = map.getPresetNo();
  std::string path;
  const Choice choice = chooseToLoad(kPresetFile, "Select preset to load...", "Load", path);
  if (choice == Choice::none) return;
  if (choice == Choice::file) {
    const std::optional<Bytes> file = readFile(path, kPresetFile.size);
    if (!file || readPreset(bank, static_cast<int>(n), *file, uniqueId, panel) != Read::complete)
      return;
  }
  // Selecting the same number again is what applies the values just read.
  map.setPresetNo(n);
}

void PresetFiles::loadMidi() {
  std::string path;
  // An invalid choice is treated like a cancel here, as there is no preset to apply.
  if (chooseToLoad(kMidiFile, "Select midi settings to load...", "Load", path) != Choice::file)
    return;
  if (const std::optional<Bytes> file = readFile(path, kMidiFile.size))
    readMidi(map, *file, uniqueId);
}

void PresetFiles::saveBank() {
  std::string path;
  if (!chooseToSave(kBankFile, "Save bank as...", lastBank, path)) return;
  writeFile(path, kBankFile, bankImage(bank, uniqueId));
}

void PresetFiles::savePreset() {
  // Fixed before the dialog, as in loadPreset, while the values are taken from the bank only after
  // a path is chosen.
  const long n = map.getPresetNo();
  std::string path;
  if (!chooseToSave(kPresetFile, "Save preset as...", lastPreset, path)) return;
  writeFile(path, kPresetFile, presetImage(bank, static_cast<int>(n), uniqueId));
}

void PresetFiles::saveMidi() {
  std::string path;
  if (!chooseToSave(kMidiFile, "Save midi settings as...", lastMidi, path)) return;
  writeFile(path, kMidiFile, midiImage(map, uniqueId));
}

void PresetFiles::defaultBank() {
  std::string path;
  // A path longer than the preference takes is not stored shortened: it would name another
  // file.
  if (chooseToLoad(kBankFile, "Select default bank...", "Set", path) == Choice::file &&
      path.size() <= kMaxDefaultBankPath && preferences.setString(kDefaultBankKey, path))
    preferences.synchronize();
  // The path is read back from the preferences instead of being passed on, so a path that was not
  // stored is not loaded either.
  loadDefaultBank();
}

void PresetFiles::resetDefaultBank() {
  preferences.refresh();
  // The 64-bit build keeps its bank image under the same key: that is not ours to forget.
  if (preferences.copyData(kDefaultBankKey)) return;
  preferences.setString(kDefaultBankKey, "");
  preferences.synchronize();
}

void PresetFiles::loadDefaultBank() {
  preferences.refresh();
  // Anything but a string (the 64-bit build's image) is no default bank here.
  const std::optional<std::string> path = preferences.copyString(kDefaultBankKey);
  if (!path || path->empty() || path->size() > kMaxDefaultBankPath) return;
  if (const std::optional<Bytes> file = readFile(*path, kBankFile.size))
    readBank(bank, *file, uniqueId, panel);
}

}  // namespace qrv::files32

// The six file commands of the preset panel: a file dialog, the remembered folder and name,
// one image between a file and the plug-in.
#include <cstring>
#include <string>

#include "platform/gui/gen4/cframe.h"
#include "platform/gui/gen4/cnewfileselector.h"
#include "presets/editor/presetsystemeditor.h"
#include "xplat/xplat_file.h"

using namespace qrv;

namespace {

struct FileKind {
  const char* description;
  const char* extension;
  const char* saveTitle;
  const char* loadTitle;
};

constexpr FileKind kPresetFile{"QRV Preset", "qrv", "Save preset", "Load preset"};
constexpr FileKind kBankFile{"QRV Bank", "qrb", "Save bank", "Load bank"};
constexpr FileKind kMidiFile{"QRV MIDI Settings", "qrm", "Save midi settings as",
                             "Load MIDI settings"};

enum class Choice { none, refused, file };

// Runs the dialog. A chosen path is split into the kind's remembered name and the folder;
// one whose parts do not fit their holders is refused and leaves both as they were, so that
// the command can never reach another file than the one chosen.
Choice choose(CFrame* frame, const FileKind& kind, bool save, bool reverse, char* rememberedName,
              char* currDir) {
  CNewFileSelector* selector = CNewFileSelector::create(
      frame, save ? CNewFileSelector::kSelectSaveFile : CNewFileSelector::kSelectFile);
  if (!selector) return Choice::none;
  std::string title = save ? kind.saveTitle : kind.loadTitle;
  if (reverse) title += " (endian-reversed)";
  selector->setTitle(title.c_str());
  selector->setInitialDirectory(currDir);
  const CFileExtension type(kind.description, kind.extension);
  if (save) {
    selector->setDefaultExtension(type);
    selector->setDefaultSaveName(rememberedName);
  } else {
    selector->addFileExtension(type);
  }
  selector->setAllowMultiFileSelection(false);
  selector->runModal();
  Choice choice = Choice::none;
  if (selector->getNumSelectedFiles() == 1) {
    char name[kXPlatNameRoom] = {};
    char folder[kXPlatDirRoom] = {};
    XPlatGetFileNameAndDir(selector->getSelectedFile(0), name, folder);
    choice = Choice::refused;
    if (folder[0]) {  // a split folder always ends with '/'
      std::memcpy(rememberedName, name, sizeof name);
      std::memcpy(currDir, folder, sizeof folder);
      choice = Choice::file;
    }
  }
  selector->forget();
  return choice;
}

template <typename Image>
void readImage(const char* name, const char* folder, Image& image) {
  void* file = nullptr;
  XPlatFileOpen(name, folder, &file, false);
  XPlatFileRead(file, reinterpret_cast<char*>(image.bytes), sizeof image.bytes);
  XPlatFileClose(file);
}

template <typename Image>
void writeImage(const char* name, const char* folder, const Image& image) {
  void* file = nullptr;
  XPlatFileOpen(name, folder, &file, true);
  XPlatFileWrite(file, reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);
  XPlatFileClose(file);
}

}  // namespace

void CPresetSystemEditor::savePreset() {
  if (!frame || !presetEffect()) return;
  RememberedTexts& t = remembered;
  if (choose(frame, kPresetFile, true, false, t.currPreset, t.currDir) != Choice::file) return;
  presetfilestruct image{};
  PresetToBuffer(&image);
  writeImage(t.currPreset, t.currDir, image);
}

void CPresetSystemEditor::saveBank() {
  if (!frame || !presetEffect()) return;
  RememberedTexts& t = remembered;
  if (choose(frame, kBankFile, true, false, t.currBank, t.currDir) != Choice::file) return;
  bankfilestruct image{};
  BankToBuffer(&image);
  writeImage(t.currBank, t.currDir, image);
}

void CPresetSystemEditor::saveMidi() {
  if (!frame || !presetEffect()) return;
  RememberedTexts& t = remembered;
  if (choose(frame, kMidiFile, true, false, t.currMidi, t.currDir) != Choice::file) return;
  midifilestruct image{};
  MidiToBuffer(&image);
  writeImage(t.currMidi, t.currDir, image);
}

// A load whose file cannot be read (or whose path was refused) hands the reader the
// zero-filled image, which it drops; the bank reader has then still selected preset 0.

void CPresetSystemEditor::loadPreset(bool reverse) {
  if (!frame || !presetEffect()) return;
  RememberedTexts& t = remembered;
  const Choice choice = choose(frame, kPresetFile, false, reverse, t.currPreset, t.currDir);
  if (choice == Choice::none) return;
  presetfilestruct image{};
  if (choice == Choice::file) readImage(t.currPreset, t.currDir, image);
  BufferToPreset(&image, reverse);
  if (frame) frame->invalid();
}

void CPresetSystemEditor::loadBank(bool reverse) {
  if (!frame || !presetEffect()) return;
  RememberedTexts& t = remembered;
  const Choice choice = choose(frame, kBankFile, false, reverse, t.currBank, t.currDir);
  if (choice == Choice::none) return;
  bankfilestruct image{};
  if (choice == Choice::file) readImage(t.currBank, t.currDir, image);
  BufferToBank(&image, reverse);
  if (frame) frame->invalid();
}

void CPresetSystemEditor::loadMidi(bool reverse) {
  if (!frame || !presetEffect()) return;
  RememberedTexts& t = remembered;
  const Choice choice = choose(frame, kMidiFile, false, reverse, t.currMidi, t.currDir);
  if (choice == Choice::none) return;
  midifilestruct image{};
  if (choice == Choice::file) readImage(t.currMidi, t.currDir, image);
  BufferToMidi(&image, reverse);
  if (frame) frame->invalid();
}

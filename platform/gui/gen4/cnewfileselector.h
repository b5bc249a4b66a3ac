// The file dialog: choose a file to open or a name to save under (or a folder). It runs as a
// separate program (zenity or kdialog, without a shell) or, in tests, the scripted back end of
// platform/gui/filedialog.h. Cancel or a closed dialog chooses nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/baseobject.h"

class CFrame;

class CFileExtension : public CBaseObject {
 public:
  CFileExtension(const char* description, const char* extension, const char* mimeType = nullptr,
                 std::int32_t macType = 0);

  const char* getDescription() const { return description.c_str(); }
  const char* getExtension() const { return extension.c_str(); }
  const char* getMimeType() const { return mimeType.c_str(); }
  std::int32_t getMacType() const { return macType; }
  bool operator==(const CFileExtension& other) const;

 private:
  std::string description;
  std::string extension;
  std::string mimeType;
  std::int32_t macType;
};

class CNewFileSelector : public CBaseObject {
 public:
  enum Style { kSelectFile, kSelectSaveFile, kSelectDirectory };

  // A selector for dialogs over `parent`'s window; release it with forget.
  static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

  // Shows the dialog and waits for it; true when something was chosen.
  bool runModal();
  // Runs modally too, then tells `delegate` (notify with kSelectEndMessage).
  bool run(CBaseObject* delegate);
  void cancel() {}

  void setTitle(const char* title);
  void setInitialDirectory(const char* path);
  void setDefaultSaveName(const char* name);
  void setDefaultExtension(const CFileExtension& extension);
  void setAllowMultiFileSelection(bool state);
  void addFileExtension(const CFileExtension& extension);

  long getNumSelectedFiles() const { return static_cast<long>(result.size()); }
  // Valid until the next run or the selector's release; nullptr past the end.
  const char* getSelectedFile(std::uint32_t index) const;
  const CFileExtension* getDefaultExtension() const;

  static const char* kSelectEndMessage;

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CNewFileSelector") == 0 || CBaseObject::isTypeOf(s);
  }
  const char* getClassName() const override { return "CNewFileSelector"; }

 private:
  CNewFileSelector(CFrame* frame, Style style);

  CFrame* frame;
  Style style;
  std::string title;
  std::string initialDirectory;
  std::string defaultSaveName;
  std::vector<CFileExtension> extensions;
  std::vector<CFileExtension> defaultExtension;  // none or one
  bool multiple = false;
  std::vector<std::string> result;
};

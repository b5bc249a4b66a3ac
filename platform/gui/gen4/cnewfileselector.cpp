/*
 * Collects the settings for a file dialog and runs it. The setters only store values; runModal
 * builds a request from them, waits for the dialog and keeps the chosen paths for getSelectedFile.
 * run does the same and then notifies a delegate.
 */
#include "platform/gui/gen4/cnewfileselector.h"

#include "platform/gui/filedialog.h"
#include "platform/gui/gen4/cframe.h"

const char* CNewFileSelector::kSelectEndMessage = "CNewFileSelector Select End Message";

CFileExtension::CFileExtension(const char* description, const char* extension, const char* mimeType,
                               std::int32_t macType)
    : description(description ? description : ""),
      extension(extension ? extension : ""),
      mimeType(mimeType ? mimeType : ""),
      macType(macType) {}

// The description is left out, so two entries for the same type under different labels count as
// equal.
bool CFileExtension::operator==(const CFileExtension& other) const {
  return extension == other.extension && mimeType == other.mimeType && macType == other.macType;
}

CNewFileSelector::CNewFileSelector(CFrame* frame, Style style) : frame(frame), style(style) {}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style) {
  return new CNewFileSelector(parent, style);
}

void CNewFileSelector::setTitle(const char* t) { title = t ? t : ""; }
void CNewFileSelector::setInitialDirectory(const char* path) {
  initialDirectory = path ? path : "";
}
void CNewFileSelector::setDefaultSaveName(const char* name) { defaultSaveName = name ? name : ""; }
void CNewFileSelector::setAllowMultiFileSelection(bool state) { multiple = state; }

void CNewFileSelector::setDefaultExtension(const CFileExtension& extension) {
  // The vector serves as an optional value: it is empty or holds one entry, and a second call
  // replaces the first.
  defaultExtension.assign(1, extension);
}

void CNewFileSelector::addFileExtension(const CFileExtension& extension) {
  extensions.push_back(extension);
}

const CFileExtension* CNewFileSelector::getDefaultExtension() const {
  return defaultExtension.empty() ? nullptr : &defaultExtension.front();
}

// An index past the end gives null. The pointer refers to the stored result, so it does not
// outlive the next run.
const char* CNewFileSelector::getSelectedFile(std::uint32_t index) const {
  return index < result.size() ? result[index].c_str() : nullptr;
}

bool CNewFileSelector::runModal() {
  using qrv::gui::FileDialogRequest;
  FileDialogRequest request;
  request.kind = style == kSelectSaveFile    ? FileDialogRequest::Kind::save
                 : style == kSelectDirectory ? FileDialogRequest::Kind::folder
                                             : FileDialogRequest::Kind::open;
  request.title = title;
  request.initialFolder = initialDirectory;
  request.defaultName = defaultSaveName;
  // Multiple selection applies only to opening files; for saving and for folders the setting is
  // ignored.
  request.multiple = multiple && style == kSelectFile;
  if (frame) request.parentWindow = frame->platformFrame().windowId();
  // The default extension is offered as a filter too.
  std::vector<CFileExtension> filters = extensions;
  if (const CFileExtension* d = getDefaultExtension()) {
    request.defaultExtension = d->getExtension();
    bool listed = false;
    for (const CFileExtension& e : filters) listed = listed || e == *d;
    // Put first in the list, but only when no equal filter was added already. With filters A and
    // B, a default of C gives C, A, B, while a default of B leaves the list unchanged.
    if (!listed) filters.insert(filters.begin(), *d);
  }
  for (const CFileExtension& e : filters) {
    request.filters.push_back({e.getDescription(), e.getExtension()});
  }
  result = qrv::gui::runFileDialog(request);
  // Ensures at most one path when several were not requested, whatever the dialog returned.
  if (!request.multiple && result.size() > 1) result.resize(1);
  return !result.empty();
}

bool CNewFileSelector::run(CBaseObject* delegate) {
  const bool chosen = runModal();
  // Sent after a cancelled dialog too. The result is stored by then, so the delegate can read it
  // from the selector and finds no file if nothing was chosen.
  if (delegate) delegate->notify(this, kSelectEndMessage);
  return chosen;
}

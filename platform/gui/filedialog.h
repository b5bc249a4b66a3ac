// File dialogs as separate programs (zenity, kdialog) started without a shell, or scripted by
// tests. A dialog answers the chosen paths; Cancel or a dialog that fails answers none.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qrv::gui {

struct FileFilter {
  std::string description;  // "QRV Preset"
  std::string extension;    // "qrv", without the dot
};

struct FileDialogRequest {
  enum class Kind { open, save, folder };
  Kind kind = Kind::open;
  std::string title;
  std::string acceptLabel;    // the action button's label; empty for the dialog's own
  std::string initialFolder;  // may end with '/'
  std::string defaultName;    // save: the proposed file name
  std::string defaultExtension;
  std::vector<FileFilter> filters;
  bool multiple = false;
  unsigned long parentWindow = 0;  // X11 window the dialog belongs to, 0 for none
};

class FileDialogBackend {
 public:
  virtual ~FileDialogBackend() = default;
  // The chosen paths; empty when nothing was chosen.
  virtual std::vector<std::string> run(const FileDialogRequest& request) = 0;
};

// Whether a dialog's answer names one file: an absolute path with a file name, without a
// newline or NUL.
bool isCompletePath(std::string_view path);

// Argument vectors (the program name first), each user text one argument of its own.
std::vector<std::string> zenityArguments(const FileDialogRequest& request);
std::vector<std::string> kdialogArguments(const FileDialogRequest& request);

// Runs zenity or kdialog (by `program`, looked up in PATH when it has no '/') and reads the
// chosen paths from its output, one a line.
class CommandFileDialog final : public FileDialogBackend {
 public:
  enum class Tool { zenity, kdialog };
  CommandFileDialog(Tool tool, std::string program);
  std::vector<std::string> run(const FileDialogRequest& request) override;

 private:
  Tool tool;
  std::string program;
};

// Answers from a queue that a test fills; every request is kept for inspection. An empty
// queue answers nothing (as Cancel does).
class ScriptedFileDialog final : public FileDialogBackend {
 public:
  void choose(std::string path) { answers.push_back({std::move(path)}); }
  void chooseSeveral(std::vector<std::string> paths) { answers.push_back(std::move(paths)); }
  void cancel() { answers.emplace_back(); }
  std::vector<std::string> run(const FileDialogRequest& request) override;

  std::vector<FileDialogRequest> requests;

 private:
  std::deque<std::vector<std::string>> answers;
};

// The back end every dialog uses; nullptr restores the detected one (kdialog on KDE desktops,
// else zenity, else kdialog, else none).
void setFileDialogBackend(std::shared_ptr<FileDialogBackend> backend);
std::shared_ptr<FileDialogBackend> fileDialogBackend();

// Runs the request on the back end. A request for one file answers exactly one complete path
// or nothing. A save without extension in the chosen name gets the default extension.
std::vector<std::string> runFileDialog(const FileDialogRequest& request);

// Runs `argv` (no shell), gives it no input and answers its standard output; `exitStatus` is
// the exit code, -1 when it could not be run or did not exit normally.
std::string runProgram(const std::vector<std::string>& argv, int& exitStatus);

}  // namespace qrv::gui

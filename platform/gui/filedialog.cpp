/*
 * Turns a file request into an argument vector for zenity or kdialog, runs that program as a child
 * process and reads the chosen paths from its output. runFileDialog fetches the process-wide back
 * end, which is detected on first use unless one was set, then checks and completes its answer. A
 * command dialog blocks the calling thread until its program ends. The mutex guards only the
 * choice of back end and is not held while a dialog runs.
 */
#include "platform/gui/filedialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string_view>

extern char** environ;

namespace qrv::gui {
namespace {

// An empty folder stays empty, so that "no folder given" does not turn into the root directory.
std::string folderWithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

bool inPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty PATH entry means the current directory: "/bin::/usr/bin" tries "/bin", "." and
    // "/usr/bin".
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate += '/';
    candidate += name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::shared_ptr<FileDialogBackend> detect() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  // The variable may list several desktops separated by colons, hence a search and not a
  // comparison.
  const bool kde = desktop && std::string_view(desktop).find("KDE") != std::string_view::npos;
  const bool zenity = inPath("zenity");
  const bool kdialog = inPath("kdialog");
  if (kdialog && (kde || !zenity)) {
    return std::make_shared<CommandFileDialog>(CommandFileDialog::Tool::kdialog, "kdialog");
  }
  if (zenity) return std::make_shared<CommandFileDialog>(CommandFileDialog::Tool::zenity, "zenity");
  return nullptr;
}

struct BackendSlot {
  std::mutex mutex;
  std::shared_ptr<FileDialogBackend> backend;
  // Tells "not looked yet" from "looked and found none", so a null back end is not searched for on
  // each request.
  bool chosen = false;
};

BackendSlot& slot() {
  static BackendSlot s;
  return s;
}

// Empty lines are dropped and a last line without a newline still counts: "/a\n\n/b" gives "/a"
// and "/b".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

bool isCompletePath(std::string_view path) {
  if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
  return path.find('\n') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::vector<std::string> zenityArguments(const FileDialogRequest& r) {
  std::vector<std::string> a = {"zenity", "--file-selection"};
  if (!r.title.empty()) a.push_back("--title=" + r.title);
  if (!r.acceptLabel.empty()) a.push_back("--ok-label=" + r.acceptLabel);
  if (r.kind == FileDialogRequest::Kind::save) a.push_back("--save");
  if (r.kind == FileDialogRequest::Kind::folder) a.push_back("--directory");
  if (r.multiple && r.kind == FileDialogRequest::Kind::open) {
    a.push_back("--multiple");
    // One path a line is what lines() splits; zenity's own separator is '|', which it would not
    // split.
    a.push_back("--separator=\n");
  }
  // The closing slash makes zenity open the folder itself; a save adds the name, so "/home/a" and
  // "x.qrv" give "/home/a/x.qrv".
  std::string start = folderWithSlash(r.initialFolder);
  if (r.kind == FileDialogRequest::Kind::save) start += r.defaultName;
  if (!start.empty()) a.push_back("--filename=" + start);
  // Only the kinds asked for: no "all files" entry that would let another kind be chosen.
  for (const FileFilter& f : r.filters) {
    a.push_back("--file-filter=" + f.description + " | *." + f.extension);
  }
  return a;
}

std::vector<std::string> kdialogArguments(const FileDialogRequest& r) {
  std::vector<std::string> a = {"kdialog"};
  if (!r.title.empty()) {
    a.push_back("--title");
    a.push_back(r.title);
  }
  if (r.parentWindow) {
    a.push_back("--attach");
    a.push_back(std::to_string(r.parentWindow));
  }
  if (r.multiple && r.kind == FileDialogRequest::Kind::open) {
    a.push_back("--multiple");
    a.push_back("--separate-output");
  }
  switch (r.kind) {
    case FileDialogRequest::Kind::open:
      a.push_back("--getopenfilename");
      break;
    case FileDialogRequest::Kind::save:
      a.push_back("--getsavefilename");
      break;
    case FileDialogRequest::Kind::folder:
      a.push_back("--getexistingdirectory");
      break;
  }
  std::string start = folderWithSlash(r.initialFolder);
  if (r.kind == FileDialogRequest::Kind::save) start += r.defaultName;
  // The start path is positional and comes before the filter, so it needs a placeholder; without
  // one the filter would be taken for the start path.
  a.push_back(start.empty() ? "." : start);
  std::string filter;
  for (const FileFilter& f : r.filters) {
    // kdialog takes all filters as one argument, one a line, each like "QRV Preset (*.qrv)".
    if (!filter.empty()) filter += '\n';
    filter += f.description + " (*." + f.extension + ")";
  }
  if (!filter.empty() && r.kind != FileDialogRequest::Kind::folder) a.push_back(filter);
  return a;
}

std::string runProgram(const std::vector<std::string>& argv, int& exitStatus) {
  exitStatus = -1;
  if (argv.empty()) return {};
  // These pointers refer to the strings in argv, which must stay unchanged until the spawn; the
  // extra slot holds the null that ends the list.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& s : argv) args.push_back(const_cast<char*>(s.c_str()));
  args.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps both pipe ends out of started programs; the copy made on descriptor 1 does
  // not carry the flag, so the child can still write there.
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop below would never see the end of the
  // output.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  std::string text;
  char buffer[4096];
  // The output is drained before the wait: a child blocked on a full pipe would never exit. A read
  // interrupted by a signal is tried again.
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  pid_t waited = 0;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // A child ended by a signal has no exit code and leaves -1, which callers treat as a failure.
  if (waited == pid && WIFEXITED(status)) exitStatus = WEXITSTATUS(status);
  // A host that ignores SIGCHLD leaves no status: a dialog prints only what was chosen.
  if (waited < 0 && errno == ECHILD) exitStatus = text.empty() ? 1 : 0;
  return text;
}

CommandFileDialog::CommandFileDialog(Tool tool, std::string program)
    : tool(tool), program(std::move(program)) {}

std::vector<std::string> CommandFileDialog::run(const FileDialogRequest& request) {
  std::vector<std::string> argv =
      tool == Tool::zenity ? zenityArguments(request) : kdialogArguments(request);
  // The builders put the tool's plain name first; the configured program replaces it and may be a
  // path.
  argv[0] = program;
  int status = -1;
  const std::string out = runProgram(argv, status);
  if (status != 0) return {};
  if (request.multiple) return lines(out);
  // One path, as the dialog prints it: the text with its one final newline. A name typed with
  // a newline in it prints as two lines, which name no file the user chose.
  std::string path = out;
  // Only one newline goes: "/a\n" becomes "/a", while "/a\n\n" keeps one and is refused by the
  // check below.
  if (!path.empty() && path.back() == '\n') path.pop_back();
  if (!isCompletePath(path)) return {};
  return {path};
}

std::vector<std::string> ScriptedFileDialog::run(const FileDialogRequest& request) {
  requests.push_back(request);
  if (answers.empty()) return {};
  std::vector<std::string> a = std::move(answers.front());
  answers.pop_front();
  return a;
}

void setFileDialogBackend(std::shared_ptr<FileDialogBackend> backend) {
  BackendSlot& s = slot();
  std::lock_guard lock(s.mutex);
  s.backend = std::move(backend);
  // Passing null clears the flag too, so the next fileDialogBackend() call runs the detection
  // again.
  s.chosen = s.backend != nullptr;
}

std::shared_ptr<FileDialogBackend> fileDialogBackend() {
  BackendSlot& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.chosen) {
    s.backend = detect();
    s.chosen = true;
  }
  return s.backend;
}

std::vector<std::string> runFileDialog(const FileDialogRequest& request) {
  // This own reference keeps the back end alive through the run, even if another thread sets a
  // different one meanwhile.
  const std::shared_ptr<FileDialogBackend> backend = fileDialogBackend();
  if (!backend) return {};
  std::vector<std::string> paths = backend->run(request);
  // Checked here for every back end, scripted ones included.
  if (!request.multiple && (paths.size() != 1 || !isCompletePath(paths[0]))) return {};
  if (request.kind == FileDialogRequest::Kind::save && !request.defaultExtension.empty()) {
    for (std::string& p : paths) {
      // Only the last path component is searched for a dot: with "qrv", "/home/a.b/song" becomes
      // "/home/a.b/song.qrv", while "song.old" stays as it is.
      const std::size_t slash = p.find_last_of('/');
      const std::string_view name =
          std::string_view(p).substr(slash == std::string::npos ? 0 : slash + 1);
      if (!name.empty() && name.find('.') == std::string_view::npos) {
        // Growing p may move its characters, so name, a view into them, must not be used after
        // this.
        p += "." + request.defaultExtension;
      }
    }
  }
  return paths;
}

}  // namespace qrv::gui

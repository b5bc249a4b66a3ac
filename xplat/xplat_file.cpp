#include "xplat/xplat_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct XPlatFile {
  int fd = -1;
  bool writing = false;
  bool failed = false;
  std::string target;  // a save: the chosen file, replaced at close
  std::string temp;    // a save: the file being written, in the same folder
};

XPlatFile* asFile(void* handle) { return static_cast<XPlatFile*>(handle); }

// The length of text when it fits a holder of room bytes with its terminator, else -1.
long fittingLength(const char* text, long room) {
  const std::size_t n = strnlen(text, static_cast<std::size_t>(room));
  return n < static_cast<std::size_t>(room) ? static_cast<long>(n) : -1;
}

// Creates a new, empty file beside target, named so that it is hidden and never taken for a
// preset; the mode follows the umask like the chosen file's own creation would.
int createTemp(const std::string& folder, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".qrvsave-%d-%u-%lx", static_cast<int>(getpid()),
                  counter.fetch_add(1), static_cast<unsigned long>(now.tv_nsec));
    temp = folder + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void* openForReading(const std::string& path) {
  // Not blocking on the open, so a FIFO or device that was chosen cannot hang the editor.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto* file = new XPlatFile;
  file->fd = fd;
  return file;
}

void* openForWriting(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (folder.size() == path.size()) return nullptr;  // no file name
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (exists) {
    // A file the user may not write stays as it is, as it would with an in-place write.
    if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return nullptr;
  } else if (errno != ENOENT) {
    return nullptr;
  }
  auto* file = new XPlatFile;
  file->writing = true;
  file->target = path;
  file->fd = createTemp(folder, file->temp);
  if (file->fd < 0) {
    delete file;
    return nullptr;
  }
  if (exists) {
    fchmod(file->fd, st.st_mode & 07777);
    if (fchown(file->fd, st.st_uid, st.st_gid) != 0) {
      // Only a privileged process can give the file away; it keeps the saver's ownership.
    }
  }
  return file;
}

void syncFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void XPlatFileOpen(const char* name, const char* folder, void** handle, bool write) {
  if (!handle) return;
  *handle = nullptr;
  if (!name || !folder) return;
  const long nameLength = fittingLength(name, kXPlatNameRoom);
  const long folderLength = fittingLength(folder, kXPlatDirRoom);
  if (nameLength < 0 || folderLength < 0) return;
  std::string path(folder, static_cast<std::size_t>(folderLength));
  path.append(name, static_cast<std::size_t>(nameLength));
  if (path.empty()) return;
  *handle = write ? openForWriting(path) : openForReading(path);
}

void XPlatFileRead(void* handle, char* destination, long byteCount) {
  XPlatFile* file = asFile(handle);
  if (!file || file->writing || !destination || byteCount <= 0) return;
  auto left = static_cast<std::size_t>(byteCount);
  while (left > 0) {
    const ssize_t n = read(file->fd, destination, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    destination += n;
    left -= static_cast<std::size_t>(n);
  }
}

void XPlatFileWrite(void* handle, const char* source, long byteCount) {
  XPlatFile* file = asFile(handle);
  if (!file || !file->writing || file->failed || byteCount <= 0) return;
  if (!source) {
    file->failed = true;
    return;
  }
  auto left = static_cast<std::size_t>(byteCount);
  while (left > 0) {
    const ssize_t n = write(file->fd, source, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      file->failed = true;
      return;
    }
    source += n;
    left -= static_cast<std::size_t>(n);
  }
}

void XPlatFileClose(void* handle) {
  XPlatFile* file = asFile(handle);
  if (!file) return;
  if (file->writing) {
    bool complete = !file->failed && fsync(file->fd) == 0;
    if (close(file->fd) != 0) complete = false;
    if (complete && rename(file->temp.c_str(), file->target.c_str()) == 0) {
      syncFolder(file->target);
    } else {
      unlink(file->temp.c_str());
    }
  } else {
    close(file->fd);
  }
  delete file;
}

void XPlatGetFileNameAndDir(const char* path, char* name, char* folder) {
  if (!path || !name || !folder) return;
  const char* slash = std::strrchr(path, '/');
  if (!slash) return;
  const std::size_t folderLength = static_cast<std::size_t>(slash - path) + 1;
  const std::size_t nameLength = std::strlen(slash + 1);
  if (folderLength >= static_cast<std::size_t>(kXPlatDirRoom) ||
      nameLength >= static_cast<std::size_t>(kXPlatNameRoom))
    return;
  std::memcpy(name, slash + 1, nameLength + 1);
  std::memcpy(folder, path, folderLength);
  folder[folderLength] = 0;
}

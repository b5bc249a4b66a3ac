#include "xplat/xplat_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "util/writeall.h"

namespace {

struct XPlatFile {
  int fd = -1;
  bool writing = false;
  bool failed = false;
  bool inPlace = false;  // a save into a folder the user cannot write: the file itself
  std::string target;    // a save: the chosen file (a link's target), replaced at close
  std::string temp;      // a save: the file being written, in the same folder
  std::string image;     // an in-place save: everything written, put in place at close
  std::string previous;  // an in-place save: the file as it was, put back if the write fails
};

XPlatFile* asFile(void* handle) { return static_cast<XPlatFile*>(handle); }

constexpr char kTempPrefix[] = ".qrvsave-";
constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

// The length of text when it fits a holder of room bytes with its terminator, else -1.
long fittingLength(const char* text, long room) {
  const std::size_t n = strnlen(text, static_cast<std::size_t>(room));
  return n < static_cast<std::size_t>(room) ? static_cast<long>(n) : -1;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save over path writes: path itself, or where its chain of symbolic links ends
// (which need not exist yet). Empty for a chain too long or a link that cannot be read.
std::string linkTarget(std::string path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? path : std::string();
    if (!S_ISLNK(st.st_mode)) return path;
    std::string to(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) return {};
    to.resize(static_cast<std::size_t>(n));
    path = to.front() == '/' ? to : folderOf(path) + to;
  }
  return {};
}

bool isDigits(std::string_view s, bool hex) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(c >= '0' && c <= '9') && !(hex && c >= 'a' && c <= 'f')) return false;
  return true;
}

// ".qrvsave-<pid>-<count>-<hex>": the name createTemp gives, and nothing else.
bool isTempName(std::string_view name) {
  if (name.substr(0, sizeof kTempPrefix - 1) != kTempPrefix) return false;
  std::string_view rest = name.substr(sizeof kTempPrefix - 1);
  const std::size_t a = rest.find('-');
  if (a == std::string_view::npos) return false;
  const std::size_t b = rest.find('-', a + 1);
  if (b == std::string_view::npos) return false;
  return isDigits(rest.substr(0, a), false) && isDigits(rest.substr(a + 1, b - a - 1), false) &&
         isDigits(rest.substr(b + 1), true);
}

// Removes the temporary files that saves killed before they finished left in folder. A save
// holds an exclusive lock on its file until the file is in place, so one that can be locked
// belongs to no running save; only the user's own regular files of that name are touched.
void removeStaleTemps(const std::string& folder) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    if (!isTempName(e->d_name)) continue;
    const std::string path = folder + e->d_name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      unlink(path.c_str());
    close(fd);
  }
  closedir(d);
}

// Creates a new, empty file in folder, named so that it is hidden and never taken for a
// preset, and locked for as long as it is open; the mode follows the umask like the chosen
// file's own creation would.
int createTemp(const std::string& folder, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%s%d-%u-%lx", kTempPrefix, static_cast<int>(getpid()),
                  counter.fetch_add(1), static_cast<unsigned long>(now.tv_nsec));
    temp = folder + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // A cleaner that got there between the open and the lock has removed the name: try anew.
    struct stat st {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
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

// A save into a folder that takes no new file: the existing file is opened as it is and
// rewritten at close with the whole image, which the writes only collect. What it held is kept
// to be put back should that write fail, so only a file of ours, small and readable, is taken.
constexpr off_t kMaxInPlaceSize = 1 << 20;

void* openInPlace(const std::string& path, const struct stat& expected) {
  if (expected.st_size > kMaxInPlaceSize) return nullptr;
  const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::string previous;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == expected.st_dev &&
            st.st_ino == expected.st_ino && st.st_size <= kMaxInPlaceSize;
  if (ok) {
    previous.resize(static_cast<std::size_t>(st.st_size));
    ok = pread(fd, previous.data(), previous.size(), 0) == static_cast<ssize_t>(previous.size());
  }
  if (!ok) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto* file = new XPlatFile;
  file->fd = fd;
  file->writing = true;
  file->inPlace = true;
  file->target = path;
  file->previous = std::move(previous);
  return file;
}

// Puts bytes at the start of the file and cuts it there.
bool rewrite(int fd, const std::string& bytes) {
  return lseek(fd, 0, SEEK_SET) == 0 && qrv::writeAll(fd, bytes.data(), bytes.size()) &&
         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

void* openForWriting(const std::string& chosen) {
  const std::string path = linkTarget(chosen);
  const std::string folder = folderOf(path);
  if (path.empty() || folder.size() == path.size()) return nullptr;  // no file name
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (exists) {
    // A file the user may not write stays as it is, as it would with an in-place write.
    if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return nullptr;
  } else if (errno != ENOENT) {
    return nullptr;
  }
  removeStaleTemps(folder);
  auto* file = new XPlatFile;
  file->writing = true;
  file->target = path;
  file->fd = createTemp(folder, file->temp);
  if (file->fd < 0) {
    const int why = errno;
    delete file;
    // Only a folder that refuses new files leads to writing the file itself.
    return exists && (why == EACCES || why == EPERM) ? openInPlace(path, st) : nullptr;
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
  const std::string folder = folderOf(path);
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void closeSave(XPlatFile& file) {
  if (file.inPlace) {
    if (!file.failed && !rewrite(file.fd, file.image)) rewrite(file.fd, file.previous);
    close(file.fd);
    return;
  }
  // Renamed while still open and locked, so no cleaner can take it for a killed save's.
  const bool complete = !file.failed && fsync(file.fd) == 0;
  if (complete && rename(file.temp.c_str(), file.target.c_str()) == 0) {
    syncFolder(file.target);
  } else {
    unlink(file.temp.c_str());
  }
  close(file.fd);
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

long XPlatFileRead(void* handle, char* destination, long byteCount) {
  XPlatFile* file = asFile(handle);
  if (!file || file->writing || !destination || byteCount <= 0) return 0;
  auto left = static_cast<std::size_t>(byteCount);
  long got = 0;
  while (left > 0) {
    const ssize_t n = read(file->fd, destination, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    destination += n;
    got += static_cast<long>(n);
    left -= static_cast<std::size_t>(n);
  }
  return got;
}

void XPlatFileSetAttribute(void* handle, const char* name, const char* value) {
  XPlatFile* file = asFile(handle);
  if (!file || !file->writing || !name || !value) return;
  if (fsetxattr(file->fd, name, value, std::strlen(value), 0) != 0) {
    // Not every file system keeps them (ENOTSUP): the file is saved without.
  }
}

bool XPlatGetAttribute(const char* path, const char* name, char* value, long room) {
  if (!path || !name || !value || room <= 0) return false;
  const ssize_t n = getxattr(path, name, value, static_cast<std::size_t>(room - 1));
  if (n < 0) return false;
  value[n] = 0;
  return std::memchr(value, 0, static_cast<std::size_t>(n)) == nullptr;
}

void XPlatFileWrite(void* handle, const char* source, long byteCount) {
  XPlatFile* file = asFile(handle);
  if (!file || !file->writing || file->failed || byteCount <= 0) return;
  if (!source) {
    file->failed = true;
    return;
  }
  const auto n = static_cast<std::size_t>(byteCount);
  if (file->inPlace) {
    file->image.append(source, n);
  } else if (!qrv::writeAll(file->fd, source, n)) {
    file->failed = true;
  }
}

void XPlatFileClose(void* handle) {
  XPlatFile* file = asFile(handle);
  if (!file) return;
  if (file->writing) {
    closeSave(*file);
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

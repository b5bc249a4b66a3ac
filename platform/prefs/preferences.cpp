#include "platform/prefs/preferences.h"

#include <dirent.h>
#include <fcntl.h>
#include <plist/plist.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/prefs/plistguard.h"
#include "util/writeall.h"

namespace qrv::prefs {

namespace {

// A preferences file is some kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileSize = std::size_t{4} << 20;
constexpr std::size_t kMaxIdLength = 200;

struct PlistDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

// Well-formed UTF-8 without NUL, overlong forms or surrogates: what the binary format's string
// conversion can take and give back unchanged.
bool isText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead == 0) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    char32_t c;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (s.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool isPlainFileName(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdLength || id.front() == '.') return false;
  return id.find('/') == std::string_view::npos && id.find('\0') == std::string_view::npos;
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

// Creates the folder and any missing parents, private to the user as the base-directory rules
// ask.
bool makeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file's bytes; empty when it is missing, unreadable, not a regular file or too large.
std::vector<unsigned char> readFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<std::uint64_t>(st.st_size) <= kMaxFileSize) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  close(fd);
  return bytes;
}

// Writes the bytes to a new file in the same folder and renames it over the old one, so that a
// reader sees either the old file or the new one, never a part.
bool replaceFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok =
      writeAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size()) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

// Whether bytes are a file this store wrote: a sound binary property list holding a dictionary.
bool isSoundFile(std::span<const unsigned char> bytes) {
  if (!isSafePreferencesPlist(bytes.data(), bytes.size())) return false;
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                 &root);
  Plist dict(root);
  return dict && plist_get_node_type(dict.get()) == PLIST_DICT;
}

bool writeNew(const std::string& path, const std::vector<unsigned char>& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return false;
  bool ok =
      writeAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size()) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (!ok) unlink(path.c_str());
  return ok;
}

// Keeps a file that is not ours (damaged, or another program's) beside it as
// "<file>.damaged-<seconds>[-<n>]", never over an earlier one, before a new file replaces it.
// False when it could not be kept: then nothing may replace it.
bool keepAside(const std::string& path, const std::vector<unsigned char>& bytes, bool whole) {
  const std::string base =
      path + ".damaged-" + std::to_string(static_cast<long long>(time(nullptr)));
  for (int n = 1; n < 1000; ++n) {
    const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
    if (link(path.c_str(), kept.c_str()) == 0) return true;
    if (errno == EEXIST) continue;
    // A file system without hard links: a copy, when all of the file was read.
    if (!whole) return false;
    if (writeNew(kept, bytes)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Under the write lock no other store is writing, so a temporary file of the name
// "<file>.XXXXXX" (as mkostemp makes it: six letters or digits, mode 0600, ours) was left by a
// write that was killed: removed.
void removeStaleTemps(const std::string& folder, const std::string& path) {
  const std::string prefix = path.substr(path.rfind('/') + 1) + ".";
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
    bool random = true;
    for (char c : name.substr(prefix.size()))
      random =
          random && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (!random) continue;
    const std::string temp = folder + "/" + std::string(name);
    struct stat st {};
    if (lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        (st.st_mode & 07777) == 0600)
      unlink(temp.c_str());
  }
  closedir(d);
}

// The dictionary a file holds, or a new empty one for anything else.
Plist dictionaryOf(std::span<const unsigned char> bytes) {
  plist_t root = nullptr;
  if (isSafePreferencesPlist(bytes.data(), bytes.size()))
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                   &root);
  Plist dict(root);
  if (!dict || plist_get_node_type(dict.get()) != PLIST_DICT) dict.reset(plist_new_dict());
  return dict;
}

std::optional<Value> valueOf(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_DATA: {
      uint64_t length = 0;
      const char* p = plist_get_data_ptr(node, &length);
      const auto* b = reinterpret_cast<const unsigned char*>(p);
      return Value(Data(b, b + (p ? length : 0)));
    }
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* p = plist_get_string_ptr(node, &length);
      if (!p) return std::nullopt;
      std::string s(p, length);
      if (!isText(s)) return std::nullopt;
      return Value(std::move(s));
    }
    case PLIST_UINT: {
      // The binary format's integers are signed 64-bit; libplist hands over their bits.
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      return Value(static_cast<std::int64_t>(v));
    }
    default:
      return std::nullopt;
  }
}

Values valuesOf(plist_t dict) {
  Values values;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(dict, &it);
  if (!it) return values;
  for (;;) {
    char* key = nullptr;
    plist_t node = nullptr;
    plist_dict_next_item(dict, it, &key, &node);
    if (!node) {
      std::free(key);
      break;
    }
    if (key && isText(key)) {
      if (auto v = valueOf(node)) values.emplace(key, std::move(*v));  // the first of twins
    }
    std::free(key);
  }
  std::free(it);
  return values;
}

plist_t nodeOf(const Value& v) {
  if (const auto* d = std::get_if<Data>(&v)) {
    static const char kNothing = 0;
    return plist_new_data(d->empty() ? &kNothing : reinterpret_cast<const char*>(d->data()),
                          d->size());
  }
  if (const auto* s = std::get_if<std::string>(&v)) return plist_new_string(s->c_str());
  return plist_new_uint(static_cast<uint64_t>(std::get<std::int64_t>(v)));
}

// What tells one state of the file from another: a write renames a new file over it.
Preferences::Stamp stampOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return {1,
          static_cast<std::int64_t>(st.st_dev),
          static_cast<std::int64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec),
          static_cast<std::int64_t>(st.st_ctim.tv_sec),
          static_cast<std::int64_t>(st.st_ctim.tv_nsec)};
}

// Holds the advisory lock on the lock file beside the preferences file for one
// read-modify-write. flock locks belong to the open file, so stores in one process exclude each
// other as well as other processes do.
class FileLock {
 public:
  explicit FileLock(const std::string& lockPath)
      : fd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600)) {
    while (fd >= 0 && flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd);
        fd = -1;
      }
    }
  }
  ~FileLock() {
    if (fd >= 0) close(fd);  // releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  explicit operator bool() const { return fd >= 0; }

 private:
  int fd;
};

}  // namespace

std::string preferencesFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  const std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

Values readPreferenceValues(std::span<const unsigned char> bytes) {
  if (!isSafePreferencesPlist(bytes.data(), bytes.size())) return {};
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                 &root);
  Plist dict(root);
  if (!dict || plist_get_node_type(dict.get()) != PLIST_DICT) return {};
  return valuesOf(dict.get());
}

std::vector<unsigned char> mergePreferences(std::span<const unsigned char> bytes,
                                            const Changes& changes) {
  Plist dict = dictionaryOf(bytes);
  for (const auto& [key, value] : changes) {
    if (!isText(key)) continue;
    // A foreign file may name a key twice; none of the twins may outlive the change.
    while (plist_dict_get_item(dict.get(), key.c_str()))
      plist_dict_remove_item(dict.get(), key.c_str());
    if (value) plist_dict_set_item(dict.get(), key.c_str(), nodeOf(*value));
  }
  char* out = nullptr;
  uint32_t size = 0;
  plist_to_bin(dict.get(), &out, &size);
  std::vector<unsigned char> result;
  if (out) result.assign(out, out + size);
  plist_to_bin_free(out);
  // Never a file that the reader would take for a damaged one (and the next write then empty).
  if (result.size() > kMaxFileSize || !isSafePreferencesPlist(result.data(), result.size()))
    result.clear();
  return result;
}

Preferences::Preferences(std::string_view applicationId) {
  if (!isPlainFileName(applicationId)) return;
  folder = preferencesFolder();
  if (folder.empty()) return;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  path = folder + "/" + std::string(applicationId) + ".plist";
}

Preferences::~Preferences() {
  const std::lock_guard<std::mutex> hold(mutex);
  if (!pending.empty()) writePending();
}

std::optional<Data> Preferences::copyData(std::string_view key) {
  auto v = find(key);
  if (!v || !std::holds_alternative<Data>(*v)) return std::nullopt;
  return std::get<Data>(std::move(*v));
}

std::optional<std::string> Preferences::copyString(std::string_view key) {
  auto v = find(key);
  if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
  return std::get<std::string>(std::move(*v));
}

std::optional<std::int64_t> Preferences::copyInteger(std::string_view key) {
  auto v = find(key);
  if (!v || !std::holds_alternative<std::int64_t>(*v)) return std::nullopt;
  return std::get<std::int64_t>(*v);
}

bool Preferences::setData(std::string_view key, std::span<const unsigned char> bytes) {
  return set(key, Value(Data(bytes.begin(), bytes.end())));
}

bool Preferences::setString(std::string_view key, std::string_view utf8) {
  if (!isText(utf8)) return false;
  return set(key, Value(std::string(utf8)));
}

bool Preferences::setInteger(std::string_view key, std::int64_t value) {
  return set(key, Value(value));
}

bool Preferences::remove(std::string_view key) { return set(key, std::nullopt); }

bool Preferences::set(std::string_view key, std::optional<Value> value) {
  if (path.empty() || !isText(key)) return false;
  const std::lock_guard<std::mutex> hold(mutex);
  pending.insert_or_assign(std::string(key), std::move(value));
  return true;
}

std::optional<Value> Preferences::find(std::string_view key) {
  const std::lock_guard<std::mutex> hold(mutex);
  if (const auto p = pending.find(key); p != pending.end()) return p->second;
  loadIfNeeded();
  if (const auto s = snapshot.find(key); s != snapshot.end()) return s->second;
  return std::nullopt;
}

void Preferences::loadIfNeeded() {
  if (loaded || path.empty()) return;
  reload();
}

void Preferences::reload() {
  stamp = stampOf(path);
  snapshot = readPreferenceValues(readFile(path));
  loaded = true;
}

void Preferences::refresh() {
  const std::lock_guard<std::mutex> hold(mutex);
  if (path.empty()) return;
  if (!loaded || stampOf(path) != stamp) reload();
}

bool Preferences::synchronize() {
  const std::lock_guard<std::mutex> hold(mutex);
  if (path.empty()) return false;
  const bool written = pending.empty() || writePending();
  reload();
  return written;
}

bool Preferences::writePending() {
  if (!makeFolders(folder)) return false;
  const FileLock lock(path + ".lock");
  if (!lock) return false;
  removeStaleTemps(folder, path);
  // Merged into the file as it is now, so that what other stores wrote stays. A file that is
  // not ours is kept beside before a new one takes its place.
  const std::vector<unsigned char> current = readFile(path);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      !isSoundFile(current) &&
      !keepAside(path, current, static_cast<std::uint64_t>(st.st_size) == current.size()))
    return false;
  const std::vector<unsigned char> bytes = mergePreferences(current, pending);
  if (bytes.empty() || !replaceFile(path, bytes)) return false;
  pending.clear();
  return true;
}

}  // namespace qrv::prefs

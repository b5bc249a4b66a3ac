// Per-user application preferences: typed values (data, string, integer) by key under an
// application identifier, kept in one binary property list per identifier in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
//
// Like the platform's own preferences, a store caches: set and remove are seen at once by the
// same store and reach the file at synchronize, which also brings in what other stores wrote;
// refresh brings that in without writing.
// synchronize merges only this store's own changes into the file as it is then, under an
// advisory lock and by an atomic replacement, so stores in one process or in several never lose
// each other's keys. A damaged or foreign file reads as empty, and is kept beside
// ("<file>.damaged-<seconds>") before a write replaces it; temporary files of writes that were
// killed are removed by the next write.
//
// Not for the audio thread: every file operation may block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qrv::prefs {

using Data = std::vector<unsigned char>;
using Value = std::variant<Data, std::string, std::int64_t>;
using Values = std::map<std::string, Value, std::less<>>;

// The folder of the preference files: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config (HOME from the user database when unset); empty when neither is known.
std::string preferencesFolder();

// The values of the three types that a file's bytes hold; empty for anything but a sound
// binary property list with a dictionary at its top. Entries of other types are left out.
Values readPreferenceValues(std::span<const unsigned char> bytes);

// Changes to a file: a value to set, or none to remove the key.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

// The bytes of the file that holds what bytes hold with the changes applied. Entries that the
// changes do not name stay, whatever their type; bytes that are not a sound preferences file
// count as an empty one. Empty when the result could not be written or would be too large for
// the reader to take.
std::vector<unsigned char> mergePreferences(std::span<const unsigned char> bytes,
                                            const Changes& changes);

class Preferences {
 public:
  // applicationId names the file: <folder>/<applicationId>.plist. One that is not a plain file
  // name (empty, with '/' or NUL, starting with '.', over 200 bytes) gives a store that holds
  // nothing and writes nothing.
  explicit Preferences(std::string_view applicationId);
  // Writes through changes not yet synchronized.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  const std::string& filePath() const { return path; }

  // A value of another type than asked for is missing.
  std::optional<Data> copyData(std::string_view key);
  std::optional<std::string> copyString(std::string_view key);  // UTF-8
  std::optional<std::int64_t> copyInteger(std::string_view key);

  // Keys and strings are UTF-8 without NUL; a set that breaks this changes nothing and answers
  // false.
  bool setData(std::string_view key, std::span<const unsigned char> bytes);
  bool setString(std::string_view key, std::string_view utf8);
  bool setInteger(std::string_view key, std::int64_t value);
  bool remove(std::string_view key);

  // Writes the pending changes and reloads the file; false when they could not be written (they
  // stay pending).
  bool synchronize();
  // Reads the file again when it changed since it was last read (another store wrote it), so
  // that values read next are the latest stored; this store's pending changes still win.
  void refresh();

  using Stamp = std::array<std::int64_t, 8>;  // whether the file exists, its identity and times

 private:
  bool set(std::string_view key, std::optional<Value> value);
  std::optional<Value> find(std::string_view key);
  void loadIfNeeded();
  void reload();
  bool writePending();

  std::string path;  // empty for a store that holds nothing
  std::string folder;
  std::mutex mutex;
  bool loaded = false;
  Values snapshot;  // the file as last read
  Stamp stamp{};
  Changes pending;
};

}  // namespace qrv::prefs

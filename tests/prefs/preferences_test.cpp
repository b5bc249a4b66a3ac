// Per-user preferences: typed round trips through the file, wrong types read as missing, damaged
// and foreign files read as empty, stores in other threads and another process losing nothing,
// and the configuration folder taken from XDG_CONFIG_HOME.
#include "platform/prefs/preferences.h"

#include <plist/plist.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/prefs/prefs_fixture.h"

// POSIX leaves this declaration to the program. It is passed to the spawned writer so that the
// child finds the same configuration folder as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using qrv::prefs::Preferences;
using Bytes = std::vector<unsigned char>;

// Doubles as the file name: the store keeps its values in this name plus ".plist" in the
// configuration folder.
constexpr char kId[] = "org.example.test";

// Lists bare names, directories included, as a set so that two listings compare whatever order the
// folder gives. It throws if the folder does not exist.
std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Binary property lists put together object by object, for files no writer would make.
struct Bplist {
  // An object's position here is the number by which arrays and dictionaries refer to it.
  std::vector<Bytes> objects;

  std::uint32_t add(Bytes o) {
    objects.push_back(std::move(o));
    return static_cast<std::uint32_t>(objects.size() - 1);
  }
  // Puts the type in the high half of the first byte and the count in the low half. From 15 up the
  // low half is 0xF and a four-byte integer follows: an array of 200 starts AF 12 00 00 00 C8.
  static Bytes head(unsigned type, std::size_t count) {
    if (count < 15) return {static_cast<unsigned char>(type << 4 | count)};
    return {static_cast<unsigned char>(type << 4 | 0xF), 0x12,
            static_cast<unsigned char>(count >> 24),     static_cast<unsigned char>(count >> 16),
            static_cast<unsigned char>(count >> 8),      static_cast<unsigned char>(count)};
  }
  // Writes four bytes, high byte first, matching the reference size given in the trailer.
  static void putRef(Bytes& b, std::uint32_t r) {
    for (int k = 3; k >= 0; --k) b.push_back(static_cast<unsigned char>(r >> (8 * k)));
  }
  // Takes the bytes as they are, without checking that they are ASCII.
  std::uint32_t ascii(const std::string& s) {
    Bytes b = head(0x5, s.size());
    b.insert(b.end(), s.begin(), s.end());
    return add(b);
  }
  // The marker 0x10 announces a one-byte integer, so 5 becomes 10 05.
  std::uint32_t integer(unsigned char v) { return add({0x10, v}); }
  // References are not checked, so they may name objects that are added later or never.
  std::uint32_t array(const std::vector<std::uint32_t>& refs) {
    Bytes b = head(0xA, refs.size());
    for (auto r : refs) putRef(b, r);
    return add(b);
  }
  // All key references come first, then all value references. The count is taken from keys, so
  // both lists must have the same length.
  std::uint32_t dict(const std::vector<std::uint32_t>& keys,
                     const std::vector<std::uint32_t>& values) {
    Bytes b = head(0xD, keys.size());
    for (auto r : keys) putRef(b, r);
    for (auto r : values) putRef(b, r);
    return add(b);
  }
  // Reserves an object to be filled in later, so that references may point forward.
  std::uint32_t reserve() { return add({}); }

  // Lays out the header, the objects, the offset table and a 32-byte trailer. Offsets count from
  // the start of the file, so the first object is at 8.
  Bytes bytes(std::uint32_t top) const {
    Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    for (const Bytes& o : objects) {
      offsets.push_back(out.size());
      out.insert(out.end(), o.begin(), o.end());
    }
    const std::uint64_t tableAt = out.size();
    auto put64 = [&](std::uint64_t v) {
      for (int k = 7; k >= 0; --k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
    };
    for (auto o : offsets) put64(o);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 8, 4});  // offsets of 8 bytes, references of 4
    // The trailer ends with the object count, the number of the top object and the position of the
    // offset table.
    put64(objects.size());
    put64(top);
    put64(tableAt);
    return out;
  }
};

// {"k": 5}: the well-formed base of several damaged files.
Bytes wellFormed() {
  // Key, integer and dictionary become objects 0, 1 and 2, in 77 bytes altogether; the offset case
  // below relies on the dictionary being last.
  Bplist p;
  const auto key = p.ascii("k");
  const auto five = p.integer(5);
  return p.bytes(p.dict({key}, {five}));
}

Bytes nestedArrays(int depth) {
  Bplist p;
  const auto key = p.ascii("k");
  // The key is object 0 and the dictionary will be object 1, so the first array must be object 2.
  // Fixing its number now lets the dictionary point forward to it.
  const auto first = static_cast<std::uint32_t>(p.objects.size() + 1);
  const auto top = p.dict({key}, {first});
  for (int i = 0; i < depth; ++i) {
    // The innermost array is empty and ends the chain. Building in a loop keeps the depth off this
    // function's own stack.
    if (i + 1 == depth) {
      p.array({});
    } else {
      p.array({first + static_cast<std::uint32_t>(i) + 1});
    }
  }
  return p.bytes(top);
}

// Each array holds the next one fanout times: fanout^levels nodes once every reference is
// followed.
Bytes sharedArrays(int levels, std::size_t fanout) {
  Bplist p;
  const auto key = p.ascii("k");
  // As in nestedArrays, the dictionary comes next and the chain starts right behind it.
  const auto first = static_cast<std::uint32_t>(p.objects.size() + 1);
  const auto top = p.dict({key}, {first});
  for (int i = 0; i < levels; ++i) {
    const auto next = first + static_cast<std::uint32_t>(i) + 1;
    if (i + 1 == levels) {
      p.integer(1);
    } else {
      // All references in one array name the same object, so the file stays small: 6 levels with a
      // fanout of 200 take little more than 4000 bytes.
      p.array(std::vector<std::uint32_t>(fanout, next));
    }
  }
  return p.bytes(top);
}

Bytes selfReferencing() {
  Bplist p;
  const auto key = p.ascii("k");
  // The key is object 0 and the dictionary itself object 1, so following the value never ends.
  const auto top = p.dict({key}, {1});  // its own value
  return p.bytes(top);
}

// Takes the raw bytes of the key and gives it a sound value, so the key alone can make the file
// unreadable.
Bytes withKeyObject(Bytes keyObject) {
  Bplist p;
  const auto key = p.add(std::move(keyObject));
  const auto five = p.integer(5);
  return p.bytes(p.dict({key}, {five}));
}

// Takes over root and frees it with the library's buffer. A caller that still needs the tree must
// pass a copy.
Bytes fromLibplist(plist_t root) {
  char* data = nullptr;
  uint32_t size = 0;
  plist_to_bin(root, &data, &size);
  Bytes b(data, data + size);
  plist_to_bin_free(data);
  plist_free(root);
  return b;
}

class Prefs : public PrefsTest {
 protected:
  std::string file() const { return config + "/" + kId + ".plist"; }
};

TEST_F(Prefs, EachTypeComesBackThroughTheFile) {
  Bytes image(13181);
  // The factor 31 is odd, so the low bytes run through all 256 values, zero included, before
  // repeating.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 31);
  // Mixes characters of one to four UTF-8 bytes with control characters, which a text form of the
  // file might lose or change.
  const std::string text = "Caf\xC3\xA9 \xE2\x80\xA2 \xF0\x9F\x8E\xB5 \x01\x1F\x7F tab\there";
  {
    Preferences store(kId);
    EXPECT_TRUE(store.setData("image", image));
    EXPECT_TRUE(store.setData("empty", Bytes{}));
    EXPECT_TRUE(store.setString("text", text));
    EXPECT_TRUE(store.setString("blank", ""));
    EXPECT_TRUE(store.setInteger("min", std::numeric_limits<std::int64_t>::min()));
    EXPECT_TRUE(store.setInteger("minus", -1));
    EXPECT_TRUE(store.setInteger("none", 999));
    EXPECT_TRUE(store.setInteger("max", std::numeric_limits<std::int64_t>::max()));
    EXPECT_TRUE(store.synchronize());
  }
  // A second store has nothing pending, so its answers come from the file.
  Preferences fresh(kId);
  EXPECT_EQ(fresh.filePath(), file());
  EXPECT_EQ(fresh.copyData("image"), image);
  // Stored but empty data and text come back as empty values, unlike the absent key below, which
  // gives nullopt.
  EXPECT_EQ(fresh.copyData("empty"), Bytes{});
  EXPECT_EQ(fresh.copyString("text"), text);
  EXPECT_EQ(fresh.copyString("blank"), "");
  EXPECT_EQ(fresh.copyInteger("min"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(fresh.copyInteger("minus"), -1);
  EXPECT_EQ(fresh.copyInteger("none"), 999);
  EXPECT_EQ(fresh.copyInteger("max"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(fresh.copyString("absent"), std::nullopt);
}

// Read without our reader: a binary property list whose entries have the platform's types.
TEST_F(Prefs, FileIsABinaryPropertyListOfTypedEntries) {
  Preferences store(kId);
  store.setData("d", Bytes{1, 0, 2});
  store.setString("s", "\xE2\x80\xA2");
  store.setInteger("i", 999);
  ASSERT_TRUE(store.synchronize());
  // From here libplist does the reading, so a mistake shared by our writer and reader could not
  // cancel itself out.
  const Bytes raw = readRaw(file());
  ASSERT_GE(raw.size(), 8u);
  EXPECT_EQ(std::string(raw.begin(), raw.begin() + 8), "bplist00");
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(raw.data()), static_cast<uint32_t>(raw.size()),
                 &root);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(plist_get_node_type(root), PLIST_DICT);
  EXPECT_EQ(plist_dict_get_size(root), 3u);
  plist_t d = plist_dict_get_item(root, "d");
  plist_t s = plist_dict_get_item(root, "s");
  plist_t i = plist_dict_get_item(root, "i");
  ASSERT_TRUE(d && s && i);
  EXPECT_EQ(plist_get_node_type(d), PLIST_DATA);
  EXPECT_EQ(plist_get_node_type(s), PLIST_STRING);
  EXPECT_EQ(plist_get_node_type(i), PLIST_UINT);
  const unsigned char expected[3] = {1, 0, 2};
  // The compare functions return 0 for equal values.
  EXPECT_EQ(plist_data_val_compare(d, expected, 3), 0);
  EXPECT_EQ(plist_string_val_compare(s, "\xE2\x80\xA2"), 0);
  EXPECT_EQ(plist_uint_val_compare(i, 999), 0);
  plist_free(root);
}

TEST_F(Prefs, AValueOfAnotherTypeIsMissing) {
  const Bytes data = {'/', 'p'};
  // The first pass asks the store that still holds the values as pending changes, the second asks
  // a new store after a write; both must apply the same type rule.
  for (bool throughFile : {false, true}) {
    SCOPED_TRACE(throughFile ? "from the file" : "pending");
    {
      Preferences store(kId);
      store.setData("data", data);
      store.setString("string", "/Users/x/My.qrb");
      store.setInteger("integer", 20);
      if (!throughFile) {
        EXPECT_EQ(store.copyData("data"), data);
        EXPECT_EQ(store.copyString("data"), std::nullopt);
        EXPECT_EQ(store.copyInteger("data"), std::nullopt);
        EXPECT_EQ(store.copyData("string"), std::nullopt);
        EXPECT_EQ(store.copyInteger("string"), std::nullopt);
        EXPECT_EQ(store.copyData("integer"), std::nullopt);
        EXPECT_EQ(store.copyString("integer"), std::nullopt);
        // Leaves the block, which ends the store and writes its pending changes. The second pass
        // then sets the same three values again.
        continue;
      }
      ASSERT_TRUE(store.synchronize());
    }
    Preferences fresh(kId);
    EXPECT_EQ(fresh.copyData("data"), data);
    EXPECT_EQ(fresh.copyString("data"), std::nullopt);
    EXPECT_EQ(fresh.copyInteger("data"), std::nullopt);
    EXPECT_EQ(fresh.copyString("string"), "/Users/x/My.qrb");
    EXPECT_EQ(fresh.copyData("string"), std::nullopt);
    EXPECT_EQ(fresh.copyInteger("string"), std::nullopt);
    EXPECT_EQ(fresh.copyInteger("integer"), 20);
    EXPECT_EQ(fresh.copyData("integer"), std::nullopt);
    EXPECT_EQ(fresh.copyString("integer"), std::nullopt);
  }
}

TEST_F(Prefs, TextThatIsNotCleanUtf8IsRefused) {
  Preferences store(kId);
  store.setString("k", "kept");
  // An embedded zero, a wrong continuation byte, an overlong slash, a surrogate, a code point
  // above U+10FFFF and a sequence cut short.
  const std::string bad[] = {
      std::string("a\0b", 3), "\xC3\x28",         "\xC0\xAF",
      "\xED\xA0\x80",         "\xF4\x90\x80\x80", "\xE2\x80",
  };
  for (const std::string& s : bad) {
    EXPECT_FALSE(store.setString("k", s));
    // Keys are held to the same rule as string values.
    EXPECT_FALSE(store.setInteger(s, 1));
  }
  ASSERT_TRUE(store.synchronize());
  // A refused string must neither replace the earlier pending value nor stop the write.
  EXPECT_EQ(Preferences(kId).copyString("k"), "kept");
}

TEST_F(Prefs, RemovedKeysStayRemoved) {
  {
    Preferences store(kId);
    store.setInteger("a", 1);
    store.setInteger("b", 2);
    ASSERT_TRUE(store.synchronize());
    store.remove("a");
    // A pending removal hides the value at once, although the file still has it until the next
    // synchronize.
    EXPECT_EQ(store.copyInteger("a"), std::nullopt);
    ASSERT_TRUE(store.synchronize());
  }
  Preferences fresh(kId);
  EXPECT_EQ(fresh.copyInteger("a"), std::nullopt);
  EXPECT_EQ(fresh.copyInteger("b"), 2);
}

TEST_F(Prefs, ChangesReachOtherStoresAtSynchronize) {
  Preferences a(kId), b(kId);
  EXPECT_EQ(b.copyInteger("x"), std::nullopt);  // b has read the (missing) file
  a.setInteger("x", 1);
  EXPECT_EQ(a.copyInteger("x"), 1);
  // The temporary store reads the file, where the change has not arrived yet.
  EXPECT_EQ(Preferences(kId).copyInteger("x"), std::nullopt);
  ASSERT_TRUE(a.synchronize());
  EXPECT_EQ(Preferences(kId).copyInteger("x"), 1);
  EXPECT_EQ(b.copyInteger("x"), std::nullopt);  // b still holds what it read
  // b merges its own change into the file as it is now, not into what it had read.
  b.setInteger("y", 2);
  ASSERT_TRUE(b.synchronize());
  // After synchronize b holds the merged contents, including the key that a had written.
  EXPECT_EQ(b.copyInteger("x"), 1);
  Preferences fresh(kId);
  EXPECT_EQ(fresh.copyInteger("x"), 1);
  EXPECT_EQ(fresh.copyInteger("y"), 2);
}

// refresh brings in what another store wrote since this one read, and only then reads again;
// this store's own pending changes still win.
TEST_F(Prefs, RefreshReadsWhatAnotherStoreWroteSince) {
  Preferences a(kId), b(kId);
  EXPECT_EQ(b.copyInteger("x"), std::nullopt);
  a.setInteger("x", 1);
  ASSERT_TRUE(a.synchronize());
  b.refresh();
  EXPECT_EQ(b.copyInteger("x"), 1);
  for (int n = 2; n < 6; ++n) {  // each write seen, however quickly they follow
    a.setInteger("x", n);
    ASSERT_TRUE(a.synchronize());
    b.refresh();
    EXPECT_EQ(b.copyInteger("x"), n);
  }
  // Both stores now hold a change to the same key. The file gets 10, but b must keep answering
  // with its own unwritten 9.
  b.setInteger("x", 9);
  a.setInteger("x", 10);
  ASSERT_TRUE(a.synchronize());
  b.refresh();
  EXPECT_EQ(b.copyInteger("x"), 9);
}

TEST_F(Prefs, PendingChangesAreWrittenWhenTheStoreGoes) {
  { Preferences(kId).setInteger("late", 7); }
  // The store above was a temporary, destroyed at the end of its statement without a call to
  // synchronize.
  EXPECT_EQ(Preferences(kId).copyInteger("late"), 7);
}

TEST_F(Prefs, DamagedAndForeignFilesReadAsEmpty) {
  Bytes truncated = wellFormed();
  // Losing ten bytes leaves the last 32 no longer aligned with the trailer, so each field there
  // reads wrongly.
  truncated.resize(truncated.size() - 10);
  Bytes offsetOutside = wellFormed();
  // The table ends where the 32-byte trailer begins, so its last entry starts 40 bytes from the
  // end, and 7 more reach the low byte. The dictionary's offset changes from 12 to 240, beyond the
  // 77-byte file.
  offsetOutside[offsetOutside.size() - 32 - 8 + 7] = 0xF0;  // the last object's offset
  Bytes garbage(3000);
  for (std::size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<unsigned char>(i * 131 + 7);
  // With the right magic in front, the damage has to be found in the trailer and not in the first
  // bytes.
  Bytes prefixedGarbage = garbage;
  const std::string magic = "bplist00";
  std::copy(magic.begin(), magic.end(), prefixedGarbage.begin());
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>k</key>"
      "<integer>5</integer></dict></plist>\n";
  // A sound property list, but without a dictionary at the top there are no keys to read.
  plist_t array = plist_new_array();
  plist_array_append_item(array, plist_new_uint(5));

  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"text", Bytes(xml.begin() + 5, xml.begin() + 40)},
      {"XML property list", Bytes(xml.begin(), xml.end())},
      {"garbage", garbage},
      {"binary magic, then garbage", prefixedGarbage},
      {"truncated", truncated},
      {"offset outside the objects", offsetOutside},
      {"array at the top", fromLibplist(array)},
      {"nested 100000 deep", nestedArrays(100000)},
      {"2^64 nodes from shared references", sharedArrays(64, 2)},
      {"200^6 nodes from shared references, 6 deep", sharedArrays(6, 200)},
      {"dictionary holding itself", selfReferencing()},
      {"key that is an integer", withKeyObject({0x10, 1})},
      {"ASCII key with a byte above 0x7F", withKeyObject({0x51, 0xE9})},
      {"UTF-16 key with a lone surrogate", withKeyObject({0x61, 0xD8, 0x00})},
  };
  // The base of the damaged ones is sound.
  writeRaw(file(), wellFormed());
  // Without this check the cases below could pass because even the undamaged base was unreadable.
  ASSERT_EQ(Preferences(kId).copyInteger("k"), 5);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeRaw(file(), c.bytes);
    Preferences store(kId);
    EXPECT_EQ(store.copyInteger("k"), std::nullopt);
    EXPECT_EQ(store.copyData("k"), std::nullopt);
    EXPECT_EQ(store.copyString("k"), std::nullopt);
    // The parser is also called directly, to show that it yields no entries at all and not just no
    // "k".
    EXPECT_TRUE(qrv::prefs::readPreferenceValues(c.bytes).empty());
    // A store over such a file writes a sound one.
    store.setInteger("new", 1);
    // The damaged contents must not block later writes.
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(Preferences(kId).copyInteger("new"), 1);
  }
}

// A file that is not ours is never lost to a write: it is kept beside under a name of its own
// (never over an earlier one) before the new file replaces it. A sound file, even an empty
// one, is simply rewritten.
TEST_F(Prefs, AFileThatIsNotOursIsKeptBesideBeforeANewOneReplacesIt) {
  Bytes garbage(3000);
  for (std::size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<unsigned char>(i * 131 + 7);
  Bytes truncated = wellFormed();
  truncated.resize(truncated.size() - 10);
  const std::string xml =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><integer>5</integer>"
      "</dict></plist>\n";
  plist_t array = plist_new_array();
  plist_array_append_item(array, plist_new_uint(5));
  // Five MiB, so the file counts as foreign by its size alone.
  Bytes huge(std::size_t{5} << 20, 'x');  // larger than any file of ours
  const std::vector<Bytes> foreign = {garbage, truncated, Bytes(xml.begin(), xml.end()),
                                      fromLibplist(array), huge};
  const std::string prefix = std::string(kId) + ".plist.damaged-";
  // Grows with each round, so each comparison also proves that no earlier copy was overwritten.
  std::vector<Bytes> keptSoFar;
  for (const Bytes& bytes : foreign) {
    writeRaw(file(), bytes);
    Preferences store(kId);
    store.setInteger("new", 1);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(Preferences(kId).copyInteger("new"), 1);
    keptSoFar.push_back(bytes);
    std::vector<Bytes> kept;
    for (const std::string& name : entries(config))
      if (name.rfind(prefix, 0) == 0) kept.push_back(readRaw(config + "/" + name));
    // Neither the order of the folder nor the names of the copies are fixed, so both sides are
    // sorted by content.
    std::sort(kept.begin(), kept.end());
    std::vector<Bytes> expected = keptSoFar;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected) << keptSoFar.size();
  }
  // Ours, even with nothing in it, is not kept.
  const std::size_t before = entries(config).size();
  plist_t empty = plist_new_dict();
  writeRaw(file(), fromLibplist(empty));
  Preferences store(kId);
  store.setInteger("again", 2);
  ASSERT_TRUE(store.synchronize());
  // The property list and its lock were there already, so an equal count means that no copy was
  // set aside.
  EXPECT_EQ(entries(config).size(), before);
}

// A write that was killed leaves its temporary file; the next write removes such files, and
// nothing else.
TEST_F(Prefs, WritesRemoveTheTemporaryFilesOfKilledWrites) {
  // The lambda ends its store before the leftovers are laid out. This first write also creates the
  // folder they go into.
  ASSERT_TRUE([] {
    Preferences p(kId);
    p.setInteger("a", 1);
    return p.synchronize();
  }());
  const std::string base = config + "/" + kId + ".plist";
  // A dot and exactly six letters or digits, the form of name that mkstemp fills in.
  const std::vector<std::string> stale = {".Ab3xZ9", ".000000", ".zzzzzz"};
  // Near misses: five characters, seven, a hyphen among the six, and two ordinary suffixes.
  const std::vector<std::string> kept = {".Ab3xZ", ".Ab3xZ9q", ".Ab-xZ9", ".bak", ".lock"};
  for (const std::string& s : stale) writeRaw(base + s, Bytes(100, 1));
  for (const std::string& s : kept) writeRaw(base + s, Bytes(100, 2));
  // A leftover must have the mode 0600 as well as the right name; the next file has a matching
  // name but another mode.
  for (const std::string& s : stale) chmod((base + s).c_str(), 0600);
  writeRaw(base + ".Qq1234", Bytes(100, 3));
  chmod((base + ".Qq1234").c_str(), 0644);  // not as the writer makes its files
  // A directory is left alone even though its name fits the pattern.
  std::filesystem::create_directory(base + ".Dir123");
  // Taken after everything is in place, then reduced by the stale names, so the comparison catches
  // both a leftover and a file removed by mistake.
  std::set<std::string> expected = entries(config);
  for (const std::string& s : stale) expected.erase(std::string(kId) + ".plist" + s);

  Preferences store(kId);
  store.setInteger("b", 2);
  ASSERT_TRUE(store.synchronize());
  EXPECT_EQ(entries(config), expected);
  EXPECT_EQ(Preferences(kId).copyInteger("a"), 1);
}

// More keys than the reader takes: the write is refused rather than leaving a file that would
// read as damaged (and be emptied by the next write).
TEST_F(Prefs, AStoreCannotGrowPastWhatItCanReadBack) {
  {
    Preferences store(kId);
    store.setInteger("keep", 1);
    ASSERT_TRUE(store.synchronize());
  }
  {
    Preferences store(kId);
    for (int n = 0; n < 2100; ++n) store.setInteger("k" + std::to_string(n), n);
    // The limit is met at the write: setInteger takes the keys as pending, and synchronize refuses
    // the lot.
    EXPECT_FALSE(store.synchronize());
    store.remove("k0");  // still pending; the store's end tries again and fails again
  }
  Preferences fresh(kId);
  // The refused writes left the earlier file as it was, and none of the new keys got in.
  EXPECT_EQ(fresh.copyInteger("keep"), 1);
  EXPECT_EQ(fresh.copyInteger("k1"), std::nullopt);
}

TEST_F(Prefs, EntriesOfOtherTypesAndOtherKeysSurviveOurWrites) {
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "Flag", plist_new_bool(1));
  plist_dict_set_item(root, "Ratio", plist_new_real(0.25));
  plist_t nested = plist_new_dict();
  plist_t list = plist_new_array();
  plist_array_append_item(list, plist_new_uint(1));
  plist_array_append_item(list, plist_new_string("two"));
  plist_dict_set_item(nested, "list", list);
  plist_dict_set_item(root, "Nested", nested);
  plist_dict_set_item(root, "DefaultBank", plist_new_string("/Users/x/Banks/My.qrb"));
  // fromLibplist frees what it is given, so it gets a copy; root is needed below as the expected
  // contents.
  const Bytes foreign = fromLibplist(plist_copy(root));
  writeRaw(file(), foreign);

  {
    Preferences store(kId);
    // An entry of a type the store has no call for reads as missing but must stay in the file.
    EXPECT_EQ(store.copyData("Flag"), std::nullopt);
    EXPECT_EQ(store.copyString("DefaultBank"), "/Users/x/Banks/My.qrb");
    EXPECT_EQ(store.copyData("DefaultBank"), std::nullopt);
    store.setInteger("Mine", 3);
    ASSERT_TRUE(store.synchronize());
  }
  const Bytes raw = readRaw(file());
  plist_t back = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(raw.data()), static_cast<uint32_t>(raw.size()),
                 &back);
  ASSERT_NE(back, nullptr);
  // Adds our own entry to the expected tree, so one loop can compare old and new entries alike.
  plist_dict_set_item(root, "Mine", plist_new_uint(3));
  for (const char* key : {"Flag", "Ratio", "Nested", "DefaultBank", "Mine"}) {
    plist_t mine = plist_dict_get_item(back, key);
    ASSERT_NE(mine, nullptr) << key;
    char* a = nullptr;
    char* b = nullptr;
    uint32_t la = 0, lb = 0;
    // Comparing the XML text covers type and value together and takes in nested containers whole.
    plist_to_xml(mine, &a, &la);
    plist_to_xml(plist_dict_get_item(root, key), &b, &lb);
    EXPECT_EQ(std::string(a, la), std::string(b, lb)) << key;
    plist_to_xml_free(a);
    plist_to_xml_free(b);
  }
  // With the five keys compared above, this count rules out extra entries.
  EXPECT_EQ(plist_dict_get_size(back), 5u);
  plist_free(back);
  plist_free(root);
}

TEST_F(Prefs, ConfigurationFolderFollowsXdgConfigHome) {
  // The folder does not exist yet: the first write makes it, private to the user.
  {
    Preferences store(kId);
    EXPECT_EQ(store.filePath(), config + "/" + kId + ".plist");
    store.setInteger("k", 1);
    ASSERT_TRUE(store.synchronize());
  }
  struct stat st {};
  ASSERT_EQ(stat(config.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::exists(config + "/" + kId + ".plist"));
  // While XDG_CONFIG_HOME is in force, the fallback folder must not even be created.
  EXPECT_FALSE(fs::exists(home + "/.config"));

  // Unset, or not an absolute path: $HOME/.config.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/config"}) {
    if (xdg) {
      setenv("XDG_CONFIG_HOME", xdg, 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    Preferences store(kId);
    EXPECT_EQ(store.filePath(), home + "/.config/" + kId + ".plist");
    // The value 1 lies in the other folder, so finding it here would mean the path was reported
    // but not used.
    EXPECT_EQ(store.copyInteger("k"), std::nullopt);
  }
  {
    // The variable is still "relative/config" from the last pass, so this write goes to the
    // fallback folder.
    Preferences store(kId);
    store.setInteger("k", 2);
    ASSERT_TRUE(store.synchronize());
  }
  EXPECT_TRUE(fs::exists(home + "/.config/" + kId + ".plist"));
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Finds 1 and not 2: the two folders hold separate files.
  EXPECT_EQ(Preferences(kId).copyInteger("k"), 1);
}

TEST_F(Prefs, IdentifiersThatAreNotFileNamesHoldNothing) {
  // An empty name, two with a slash, a leading dot, an embedded zero, which needs the explicit
  // length of 6, and 201 characters.
  for (const std::string& id :
       {std::string(), std::string("../escape"), std::string("a/b"), std::string(".hidden"),
        std::string("nul\0id", 6), std::string(201, 'x')}) {
    Preferences store(id);
    EXPECT_EQ(store.filePath(), "");
    EXPECT_FALSE(store.setInteger("k", 1));
    EXPECT_FALSE(store.synchronize());
  }
  // The refusal comes before anything touches the disk, so not even the folder is made.
  EXPECT_FALSE(fs::exists(config));
  EXPECT_FALSE(fs::exists(root + "/escape.plist"));
}

TEST_F(Prefs, WritesLeaveOnlyTheFileAndItsLock) {
  Preferences store(kId);
  for (int n = 0; n < 50; ++n) {
    store.setInteger("n", n);
    ASSERT_TRUE(store.synchronize());
  }
  // An exact comparison, so a single temporary file left by any of the 50 writes would fail it.
  EXPECT_EQ(entries(config),
            (std::set<std::string>{std::string(kId) + ".plist", std::string(kId) + ".plist.lock"}));
}

// Stores in two threads, each writing its own keys, each write a read-modify-write of the file.
TEST_F(Prefs, StoresInTwoThreadsLoseNothing) {
  constexpr int kCount = 200;
  // Each thread has a store of its own, so what the two share is the file. Results are not checked
  // here; a lost write shows up as a missing key after the join.
  auto writer = [](const std::string& prefix) {
    Preferences store(kId);
    for (int n = 0; n < kCount; ++n) {
      store.setInteger(prefix + std::to_string(n), n);
      store.synchronize();
    }
  };
  std::thread a(writer, "a"), b(writer, "b");
  a.join();
  b.join();
  Preferences fresh(kId);
  for (int n = 0; n < kCount; ++n) {
    ASSERT_EQ(fresh.copyInteger("a" + std::to_string(n)), n);
    ASSERT_EQ(fresh.copyInteger("b" + std::to_string(n)), n);
  }
}

TEST_F(Prefs, AnotherProcessWritingAtTheSameTimeLosesNothing) {
  constexpr int kCount = 300;
  // The pipe is a starting gate: the child gets its read end as standard input, and the parent
  // releases it by writing one byte.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, go[0], STDIN_FILENO);
  // Closes the child's copy of the write end, so that it does not hold open the pipe it reads
  // from.
  posix_spawn_file_actions_addclose(&actions, go[1]);
  const std::string count = std::to_string(kCount);
  // The writer's arguments are the identifier, the key prefix and the count. The casts are there
  // because posix_spawn takes pointers to non-const char.
  char* argv[] = {const_cast<char*>(QRV_PREFS_WRITER), const_cast<char*>(kId),
                  const_cast<char*>("child"), const_cast<char*>(count.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, QRV_PREFS_WRITER, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(go[0]);

  Preferences store(kId);
  ASSERT_EQ(write(go[1], "g", 1), 1);  // both start together
  close(go[1]);
  for (int n = 0; n < kCount; ++n) {
    // Each side has its own prefix, so a missing key means that one process wrote over the other's
    // change.
    store.setInteger("parent-" + std::to_string(n), n);
    store.setString("last", "parent");
    ASSERT_TRUE(store.synchronize());
  }
  int status = 0;
  // The file is read after the child has ended, when no more writes can come from it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  Preferences fresh(kId);
  for (int n = 0; n < kCount; ++n) {
    ASSERT_EQ(fresh.copyInteger("parent-" + std::to_string(n)), n);
    ASSERT_EQ(fresh.copyInteger("child-" + std::to_string(n)), n);
  }
  const auto last = fresh.copyString("last");
  // Both may write this key, and which comes last is not fixed; the value must still be one of the
  // two, whole.
  EXPECT_TRUE(last == "parent" || last == "child");
}

}  // namespace

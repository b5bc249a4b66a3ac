// The file layer: splitting paths, loading (read-only files included), saving by replacement so
// a failed save leaves the old file, and paths too long for their holders.
#include "xplat/xplat_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

Bytes pattern(std::size_t n, int seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i)
    b[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
  return b;
}

void writeRaw(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

Bytes readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Runs fn in a child process that cannot override file modes (root gives up its rights there),
// so that read-only files behave as they do for a user. Returns the child's exit code.
int runAsUser(const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(90);
    _exit(fn());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return 98;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

class XPlatFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qrv-xplat-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    dir = root + "/";
    chmod(root.c_str(), 0777);  // reachable by the unprivileged child too
    oldMask = umask(022);
  }
  void TearDown() override {
    umask(oldMask);
    fs::permissions(root, fs::perms::all);
    fs::remove_all(root);
  }

  // A whole save as the file commands do it.
  void save(const std::string& name, const std::string& folder, const Bytes& b) {
    void* h = nullptr;
    XPlatFileOpen(name.c_str(), folder.c_str(), &h, true);
    XPlatFileWrite(h, b.data(), static_cast<long>(b.size()));
    XPlatFileClose(h);
  }

  // A whole load of up to n bytes into a zero-filled buffer.
  Bytes load(const std::string& name, const std::string& folder, std::size_t n) {
    Bytes b(n, 0);
    void* h = nullptr;
    XPlatFileOpen(name.c_str(), folder.c_str(), &h, false);
    XPlatFileRead(h, b.data(), static_cast<long>(n));
    XPlatFileClose(h);
    return b;
  }

  // A folder nobody but its owner may write, holding one file everybody may write.
  std::string sharedFolder(const std::string& name, const Bytes& content) {
    fs::create_directory(dir + "shared");
    writeRaw(dir + "shared/" + name, content);
    chmod((dir + "shared/" + name).c_str(), 0666);
    chmod((dir + "shared").c_str(), 0555);
    return dir + "shared/";
  }

  std::string root, dir;
  mode_t oldMask = 0;
};

struct SplitCase {
  std::string path, name, folder;  // expected; empty expectations mean "unchanged"
  bool changes;
};

TEST(XPlatSplit, NameAndFolder) {
  const std::string longFolder = "/" + std::string(1021, 'd') + "/";  // 1023 bytes
  const std::string longName(511, 'n');
  const SplitCase cases[] = {
      {"/Volumes/Data/Sounds/Lead.qrv", "Lead.qrv", "/Volumes/Data/Sounds/", true},
      {"/Lead.qrv", "Lead.qrv", "/", true},
      {"/home/u/Banks/", "", "/home/u/Banks/", true},
      {"rel/dir/x.qrb", "x.qrb", "rel/dir/", true},
      {"a//b", "b", "a//", true},
      {"/S\xC3\xB6nds/L\xC3\xA4"
       "d.qrv",
       "L\xC3\xA4"
       "d.qrv",
       "/S\xC3\xB6nds/", true},
      {longFolder + "x.qrv", "x.qrv", longFolder, true},
      {"/f/" + longName, longName, "/f/", true},
      {"Lead.qrv", "", "", false},
      {"", "", "", false},
      {"/" + std::string(1022, 'd') + "/x.qrv", "", "", false},  // folder of 1024 bytes
      {"/f/" + std::string(512, 'n'), "", "", false},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 60));
    std::vector<char> name(kXPlatNameRoom + 8, '#'), folder(kXPlatDirRoom + 8, '#');
    std::strcpy(name.data(), "untouched");
    std::strcpy(folder.data(), "untouched/");
    XPlatGetFileNameAndDir(c.path.c_str(), name.data(), folder.data());
    EXPECT_EQ(std::string(name.data()), c.changes ? c.name : "untouched");
    EXPECT_EQ(std::string(folder.data()), c.changes ? c.folder : "untouched/");
    // Never a byte past the room.
    EXPECT_EQ(name[kXPlatNameRoom], '#');
    EXPECT_EQ(folder[kXPlatDirRoom], '#');
  }
}

TEST_F(XPlatFile, LoadReadsUpToTheCountAndLeavesTheRestZero) {
  writeRaw(dir + "long.qrv", pattern(300, 1));
  writeRaw(dir + "short.qrv", pattern(100, 2));
  Bytes expected = pattern(300, 1);
  expected.resize(221);
  EXPECT_EQ(load("long.qrv", dir, 221), expected);
  expected = pattern(100, 2);
  expected.resize(221, 0);
  EXPECT_EQ(load("short.qrv", dir, 221), expected);
  EXPECT_EQ(load("missing.qrv", dir, 221), Bytes(221, 0));
  // The count read: the short file's length, the asked count of the long one.
  for (const auto& [name, count] : {std::pair{"long.qrv", 221L}, {"short.qrv", 100L}}) {
    Bytes b(221, 0);
    void* h = nullptr;
    XPlatFileOpen(name, dir.c_str(), &h, false);
    EXPECT_EQ(XPlatFileRead(h, b.data(), 221), count) << name;
    XPlatFileClose(h);
  }
  EXPECT_EQ(XPlatFileRead(nullptr, nullptr, 221), 0);
}

TEST_F(XPlatFile, ReadOnlyFileLoads) {
  const Bytes content = pattern(221, 3);
  writeRaw(dir + "locked.qrv", content);
  chmod((dir + "locked.qrv").c_str(), 0444);
  const int code = runAsUser([&] {
    if (access((dir + "locked.qrv").c_str(), W_OK) == 0)
      return 3;  // the file must be read-only here
    return load("locked.qrv", dir, 221) == content ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(XPlatFile, LoadRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo((dir + "pipe.qrv").c_str(), 0644), 0);  // opening it blocking would hang
  fs::create_directory(dir + "folder.qrv");
  for (const char* name : {"pipe.qrv", "folder.qrv", ""}) {
    void* h = reinterpret_cast<void*>(1);
    XPlatFileOpen(name, dir.c_str(), &h, false);
    EXPECT_EQ(h, nullptr) << name;
  }
}

TEST_F(XPlatFile, SaveCreatesTheFileOnlyAtCloseWithTheUsualMode) {
  const Bytes content = pattern(13181, 4);
  void* h = nullptr;
  XPlatFileOpen("New.qrb", dir.c_str(), &h, true);
  ASSERT_NE(h, nullptr);
  XPlatFileWrite(h, content.data(), 5000);
  XPlatFileWrite(h, content.data() + 5000, 13181 - 5000);
  EXPECT_FALSE(fs::exists(dir + "New.qrb"));  // nothing in place before the save is complete
  XPlatFileClose(h);
  EXPECT_EQ(readRaw(dir + "New.qrb"), content);
  struct stat st {};
  ASSERT_EQ(stat((dir + "New.qrb").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(entries(root), std::set<std::string>{"New.qrb"});
}

TEST_F(XPlatFile, SaveOverAnExistingFileReplacesItWholeAndKeepsItsMode) {
  writeRaw(dir + "Lead.qrv", pattern(13181, 5));
  chmod((dir + "Lead.qrv").c_str(), 0640);
  void* h = nullptr;
  XPlatFileOpen("Lead.qrv", dir.c_str(), &h, true);
  ASSERT_NE(h, nullptr);
  const Bytes content = pattern(221, 6);
  XPlatFileWrite(h, content.data(), 221);
  EXPECT_EQ(readRaw(dir + "Lead.qrv"), pattern(13181, 5));  // the old file until close
  XPlatFileClose(h);
  EXPECT_EQ(readRaw(dir + "Lead.qrv"), content);
  struct stat st {};
  ASSERT_EQ(stat((dir + "Lead.qrv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(root), std::set<std::string>{"Lead.qrv"});
}

// A file-size limit makes the write fail part of the way, as a full disk would.
TEST_F(XPlatFile, SaveThatFailsMidwayLeavesTheOldFile) {
  const Bytes old = pattern(13181, 7);
  writeRaw(dir + "Bank.qrb", old);
  const Bytes content = pattern(13181, 8);

  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  save("Bank.qrb", dir, content);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(readRaw(dir + "Bank.qrb"), old);
  EXPECT_EQ(entries(root), std::set<std::string>{"Bank.qrb"});  // no partial file left behind
  save("Bank.qrb", dir, content);  // without the limit the same save goes through
  EXPECT_EQ(readRaw(dir + "Bank.qrb"), content);
}

TEST_F(XPlatFile, SaveOverALockedFileChangesNothing) {
  const Bytes old = pattern(221, 9);
  writeRaw(dir + "Locked.qrv", old);
  chmod((dir + "Locked.qrv").c_str(), 0444);
  const int code = runAsUser([&] {
    if (access((dir + "Locked.qrv").c_str(), W_OK) == 0) return 3;
    void* h = nullptr;
    XPlatFileOpen("Locked.qrv", dir.c_str(), &h, true);
    if (h) XPlatFileClose(h);
    return h ? 1 : 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readRaw(dir + "Locked.qrv"), old);
  EXPECT_EQ(entries(root), std::set<std::string>{"Locked.qrv"});
}

// A folder text of 1024 bytes that names a real folder, and would name another file if its
// last byte were cut: "<dir>///…/sub/" + "Lead.qrv" against "<dir>///…/sub" + "Lead.qrv".
TEST_F(XPlatFile, PathsTooLongForTheirHoldersAreRefused) {
  fs::create_directory(dir + "sub");
  writeRaw(dir + "sub/Lead.qrv", pattern(221, 10));
  writeRaw(dir + "subLead.qrv", pattern(221, 11));
  auto folderOf = [&](std::size_t length) {
    return root + std::string(length - root.size() - 5, '/') + "/sub/";
  };
  const std::string fits = folderOf(1023), tooLong = folderOf(1024);
  ASSERT_EQ(tooLong.size(), 1024u);

  EXPECT_EQ(load("Lead.qrv", fits, 221), pattern(221, 10));
  EXPECT_EQ(load("Lead.qrv", tooLong, 221), Bytes(221, 0));
  for (bool write : {false, true}) {
    void* h = reinterpret_cast<void*>(1);
    XPlatFileOpen("Lead.qrv", tooLong.c_str(), &h, write);
    EXPECT_EQ(h, nullptr);
  }
  save("Lead.qrv", tooLong, pattern(221, 12));
  save(std::string(512, 'n'), dir + "sub/", pattern(221, 12));
  EXPECT_EQ(readRaw(dir + "sub/Lead.qrv"), pattern(221, 10));
  EXPECT_EQ(readRaw(dir + "subLead.qrv"), pattern(221, 11));
  EXPECT_EQ(entries(dir + "sub"), std::set<std::string>{"Lead.qrv"});
  EXPECT_EQ(entries(root), (std::set<std::string>{"sub", "subLead.qrv"}));
}

// A save over a symbolic link writes the file the link names (creating it when the link
// dangles) and leaves the link a link.
TEST_F(XPlatFile, SaveOverALinkWritesWhereTheLinkPoints) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name in dir, what it holds
    std::string target;                                      // relative to dir
    bool existing;
  };
  fs::create_directory(dir + "store");
  const Case cases[] = {
      {"relative", {{"Lead.qrv", "store/Real.qrv"}}, "store/Real.qrv", true},
      {"absolute", {{"Lead.qrv", dir + "store/Real.qrv"}}, "store/Real.qrv", true},
      {"chain",
       {{"Lead.qrv", "Middle.qrv"}, {"Middle.qrv", "store/Real.qrv"}},
       "store/Real.qrv",
       true},
      {"into the link's own folder", {{"store/Lead.qrv", "Real.qrv"}}, "store/Real.qrv", true},
      {"dangling", {{"Lead.qrv", "store/New.qrv"}}, "store/New.qrv", false},
  };
  int seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.existing) writeRaw(dir + c.target, pattern(300, seed));
    for (const auto& [name, to] : c.links) ASSERT_EQ(symlink(to.c_str(), (dir + name).c_str()), 0);
    const std::string chosen = c.links.front().first;
    const std::size_t slash = chosen.rfind('/');
    const std::string folder = slash == std::string::npos ? dir : dir + chosen.substr(0, slash + 1);
    save(chosen.substr(slash == std::string::npos ? 0 : slash + 1), folder, pattern(221, seed + 1));
    EXPECT_EQ(readRaw(dir + c.target), pattern(221, seed + 1));
    for (const auto& [name, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir + name)) << name;
      EXPECT_EQ(fs::read_symlink(dir + name).string(), to);
    }
    for (const auto& [name, to] : c.links) fs::remove(dir + name);
    fs::remove(dir + c.target);
    EXPECT_TRUE(entries(dir + "store").empty());
    EXPECT_EQ(entries(root), std::set<std::string>{"store"});
    seed += 2;
  }
  // A loop of links names no file: nothing is written.
  symlink("B.qrv", (dir + "A.qrv").c_str());
  symlink("A.qrv", (dir + "B.qrv").c_str());
  void* h = nullptr;
  XPlatFileOpen("A.qrv", dir.c_str(), &h, true);
  EXPECT_EQ(h, nullptr);
}

// In a folder the user cannot write, a file the user may write is rewritten in place, whole;
// no new file can be made there.
TEST_F(XPlatFile, SaveInAFolderTheUserCannotWriteRewritesTheFileInPlace) {
  const std::string folder = sharedFolder("Lead.qrv", pattern(13181, 30));
  const int code = runAsUser([&] {
    if (access(folder.c_str(), W_OK) == 0) return 3;
    void* h = nullptr;
    XPlatFileOpen("Lead.qrv", folder.c_str(), &h, true);
    if (!h) return 1;
    const Bytes content = pattern(221, 31);
    XPlatFileWrite(h, content.data(), 100);
    XPlatFileWrite(h, content.data() + 100, 121);
    // Nothing reaches the file before the whole image is there.
    if (readRaw(folder + "Lead.qrv") != pattern(13181, 30)) return 4;
    XPlatFileClose(h);
    void* other = nullptr;
    XPlatFileOpen("New.qrv", folder.c_str(), &other, true);
    if (other) return 5;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readRaw(dir + "shared/Lead.qrv"), pattern(221, 31));
  EXPECT_EQ(entries(dir + "shared"), std::set<std::string>{"Lead.qrv"});
}

// A rewrite in place that fails part of the way (a file-size limit, as a full disk) puts back
// what the file held.
TEST_F(XPlatFile, AnInPlaceSaveThatFailsPutsTheFileBack) {
  const std::string folder = sharedFolder("Bank.qrb", pattern(300, 40));
  const int code = runAsUser([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    void* h = nullptr;
    XPlatFileOpen("Bank.qrb", folder.c_str(), &h, true);
    if (!h) return 1;
    const Bytes content = pattern(13181, 41);
    XPlatFileWrite(h, content.data(), static_cast<long>(content.size()));
    XPlatFileClose(h);
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readRaw(dir + "shared/Bank.qrb"), pattern(300, 40));
  EXPECT_EQ(entries(dir + "shared"), std::set<std::string>{"Bank.qrb"});
}

// A save removes what saves killed before their end left beside the files: its own kind of
// temporary file, and only those no running save holds.
TEST_F(XPlatFile, SavesRemoveTheTemporaryFilesOfKilledSaves) {
  for (int k = 0; k < 3; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      void* h = nullptr;
      XPlatFileOpen("Bank.qrb", dir.c_str(), &h, true);
      XPlatFileWrite(h, pattern(6000, k).data(), 6000);
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  // Each killed save left its file, and each save after it removed the one before.
  ASSERT_EQ(entries(root).size(), 1u);
  EXPECT_EQ(entries(root).begin()->rfind(".qrvsave-", 0), 0u);

  const std::string stale = ".qrvsave-1-2-abc";
  const std::string held = ".qrvsave-99-1-0";
  writeRaw(dir + stale, pattern(10, 1));
  writeRaw(dir + held, pattern(10, 2));
  const int holder = open((dir + held).c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);  // a save in progress
  const std::set<std::string> kept = {".qrvsave-",      ".qrvsave-1-2",  ".qrvsave-1-2-xyz",
                                      ".qrvsave-a-2-3", "qrvsave-1-2-3", "Notes.qrvsave-1-2-3"};
  for (const std::string& name : kept) writeRaw(dir + name, pattern(10, 3));
  fs::create_directory(dir + ".qrvsave-5-6-7");
  symlink("Notes.qrvsave-1-2-3", (dir + ".qrvsave-8-9-10").c_str());
  writeRaw(dir + ".qrvsave-7-7-7", pattern(10, 4));
  const bool root_ = geteuid() == 0;
  if (root_) chown((dir + ".qrvsave-7-7-7").c_str(), 65534, 65534);  // another user's

  save("Lead.qrv", dir, pattern(221, 5));
  close(holder);
  std::set<std::string> expected = kept;
  expected.insert({"Lead.qrv", held, ".qrvsave-5-6-7", ".qrvsave-8-9-10"});
  if (root_) expected.insert(".qrvsave-7-7-7");
  EXPECT_EQ(entries(root), expected);
  EXPECT_EQ(readRaw(dir + "Lead.qrv"), pattern(221, 5));
}

TEST_F(XPlatFile, NullHandleDoesNothing) {
  char buffer[4] = {1, 2, 3, 4};
  XPlatFileRead(nullptr, buffer, 4);
  XPlatFileWrite(nullptr, buffer, 4);
  XPlatFileClose(nullptr);
  XPlatFileOpen("x", dir.c_str(), nullptr, true);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_TRUE(entries(root).empty());
}

}  // namespace

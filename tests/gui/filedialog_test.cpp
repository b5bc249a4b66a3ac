/*
 * Checks the way from a dialog request to a chosen path at three levels: the argument lists built
 * for zenity and kdialog, the running of a command with them, and the selector class on top. A
 * fake script in a temporary folder stands in for the dialog program and records its arguments;
 * ScriptedFileDialog replaces the back end in the selector tests and records the requests. Two
 * rules run through the tests: texts pass unchanged, and the answer is one complete path or
 * nothing.
 */
#include "platform/gui/filedialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/gui/gen4/cnewfileselector.h"

namespace qrv::gui {
namespace {

using Args = std::vector<std::string>;

// Text a shell would act on; it must reach the dialog exactly as written.
const std::string kNastyTitle = "Save \"it\" $(touch pwned) `id` 'now' ; rm -rf x";
// Has no slash at the end, so the expected arguments also show that one is put in before the file
// name.
const std::string kNastyFolder = "/tmp/my folder/$(whoami)";

FileDialogRequest saveRequest() {
  FileDialogRequest r;
  r.kind = FileDialogRequest::Kind::save;
  r.title = kNastyTitle;
  r.initialFolder = kNastyFolder;
  r.defaultName = "Lead $(x).qrv";
  r.filters = {{"QRV Preset", "qrv"}};
  return r;
}

TEST(FileDialogArguments, ZenityGetsEveryTextAsOneArgument) {
  EXPECT_EQ(
      zenityArguments(saveRequest()),
      (Args{"zenity", "--file-selection", "--title=" + kNastyTitle, "--save",
            "--filename=" + kNastyFolder + "/Lead $(x).qrv", "--file-filter=QRV Preset | *.qrv"}));
  FileDialogRequest open = saveRequest();
  open.kind = FileDialogRequest::Kind::open;
  // This folder already ends in a slash and gets no second one. For opening, the default name is
  // left out although the request still carries it.
  open.initialFolder = "/a b/";
  EXPECT_EQ(zenityArguments(open), (Args{"zenity", "--file-selection", "--title=" + kNastyTitle,
                                         "--filename=/a b/", "--file-filter=QRV Preset | *.qrv"}));
}

TEST(FileDialogArguments, ZenityGetsTheActionLabel) {
  FileDialogRequest r;
  r.title = "Select bank to load...";
  r.acceptLabel = "Load";
  r.filters = {{"QRV Bank", "qrb"}};
  EXPECT_EQ(zenityArguments(r),
            (Args{"zenity", "--file-selection", "--title=Select bank to load...", "--ok-label=Load",
                  "--file-filter=QRV Bank | *.qrb"}));
}

TEST(FileDialogArguments, KdialogGetsEveryTextAsOneArgument) {
  FileDialogRequest r = saveRequest();
  r.parentWindow = 4242;
  EXPECT_EQ(kdialogArguments(r),
            (Args{"kdialog", "--title", kNastyTitle, "--attach", "4242", "--getsavefilename",
                  kNastyFolder + "/Lead $(x).qrv", "QRV Preset (*.qrv)"}));
  FileDialogRequest open;
  open.filters = {{"QRV Bank", "qrb"}, {"QRV Preset", "qrv"}};
  // An empty folder becomes ".", because the filters are the second positional argument and need a
  // first one. Several filters travel in one argument, separated by newlines.
  EXPECT_EQ(kdialogArguments(open),
            (Args{"kdialog", "--getopenfilename", ".", "QRV Bank (*.qrb)\nQRV Preset (*.qrv)"}));
}

// Files in the temporary folder steer the script: with "cancel" it exits with 1 and prints
// nothing, with "answer" it prints that file as it is, and otherwise it prints a fixed path. It
// empties "args" at each start, so that file describes the last run.
class FakeDialogProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qrv-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    program = dir + "/fake-dialog";
    std::ofstream script(program);
    // Writes its arguments NUL-separated, then answers like a dialog.
    script << "#!/bin/sh\n"
              "d=$(dirname \"$0\")\n"
              ": > \"$d/args\"\n"
              "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$d/args\"; done\n"
              "if [ -e \"$d/cancel\" ]; then exit 1; fi\n"
              "if [ -e \"$d/answer\" ]; then cat \"$d/answer\"; exit 0; fi\n"
              "printf '/chosen/path with space.qrv\\n'\n";
    // Closing writes out the whole script; Linux also refuses to execute a file that is still open
    // for writing.
    script.close();
    chmod(program.c_str(), 0755);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // a "touch pwned" run by a shell would land here
  }
  void TearDown() override {
    // Leaves the folder before deleting it, and puts the process-wide working directory back for
    // the tests that follow.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  // Each argument ends with a NUL, the last one too, so the split keeps spaces, newlines and empty
  // arguments: "a b\0\0c\0" gives "a b", "" and "c".
  Args receivedArguments() {
    std::ifstream in(dir + "/args", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    Args out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i] == '\0') {
        out.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    }
    return out;
  }
  std::string dir;
  std::string program;
  std::filesystem::path previous;
};

TEST_F(FakeDialogProgram, RunsWithoutAShellAndReadsTheChosenPath) {
  CommandFileDialog dialog(CommandFileDialog::Tool::zenity, program);
  const FileDialogRequest r = saveRequest();
  EXPECT_EQ(dialog.run(r), (Args{"/chosen/path with space.qrv"}));
  Args expected = zenityArguments(r);
  // The script's "$@" leaves out the program name, so the expected list drops it as well.
  expected.erase(expected.begin());
  EXPECT_EQ(receivedArguments(), expected);
  EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
}

TEST_F(FakeDialogProgram, CancelChoosesNothing) {
  std::ofstream(dir + "/cancel").put('x');
  CommandFileDialog dialog(CommandFileDialog::Tool::kdialog, program);
  EXPECT_TRUE(dialog.run(saveRequest()).empty());
  CommandFileDialog missing(CommandFileDialog::Tool::zenity, dir + "/no-such-program");
  EXPECT_TRUE(missing.run(saveRequest()).empty());
}

// Anything but one complete path is no choice: a name typed with a newline prints as two
// lines, and the first of them names a file the user did not choose.
TEST_F(FakeDialogProgram, OnlyOneCompletePathIsAChoice) {
  struct Case {
    std::string printed;
    Args chosen;
  };
  // One newline at the end is the program's own and is optional; a second one spoils the answer,
  // as it could belong to the name. The string with a NUL is given its length, 15, since it would
  // otherwise stop at the NUL after 7 characters.
  const Case cases[] = {
      {"/dir/Lead.qrv\n", {"/dir/Lead.qrv"}},
      {"/dir/Lead.qrv", {"/dir/Lead.qrv"}},
      {"/dir/Lead\nother.qrv\n", {}},
      {"/dir/existing.qrv\n/dir/x.qrv\n", {}},
      {"/dir/Lead.qrv\n\n", {}},
      {"\n/dir/Lead.qrv\n", {}},
      {std::string("/dir/Le\0ad.qrv\n", 15), {}},
      {"Lead.qrv\n", {}},
      {"/dir/\n", {}},
      {"/\n", {}},
      {"\n", {}},
      {"", {}},
  };
  for (const auto kind : {FileDialogRequest::Kind::save, FileDialogRequest::Kind::open}) {
    FileDialogRequest r = saveRequest();
    r.kind = kind;
    for (const Case& c : cases) {
      // The temporary stream closes at the end of the statement, so the script finds the whole
      // answer. For an empty text the file still exists: the script prints nothing yet exits with
      // 0, unlike after a cancel.
      std::ofstream(dir + "/answer", std::ios::binary) << c.printed;
      for (const auto tool : {CommandFileDialog::Tool::zenity, CommandFileDialog::Tool::kdialog})
        EXPECT_EQ(CommandFileDialog(tool, program).run(r), c.chosen) << c.printed;
    }
  }
}

class Selector : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted = std::make_shared<ScriptedFileDialog>();
    setFileDialogBackend(scripted);
  }
  // The back end is process-wide and would otherwise stay in place for later tests.
  void TearDown() override { setFileDialogBackend(nullptr); }
  std::shared_ptr<ScriptedFileDialog> scripted;
};

TEST_F(Selector, SaveDialogAsksWithItsSettingsAndAnswersThePath) {
  scripted->choose("/home/u/Sounds/Lead");
  CNewFileSelector* s = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
  s->setTitle("Save preset");
  s->setInitialDirectory("/home/u/");
  s->setDefaultSaveName("Lead.qrv");
  s->setDefaultExtension(CFileExtension("QRV Preset", "qrv"));
  s->setAllowMultiFileSelection(false);
  ASSERT_TRUE(s->runModal());
  ASSERT_EQ(s->getNumSelectedFiles(), 1);
  EXPECT_STREQ(s->getSelectedFile(0), "/home/u/Sounds/Lead.qrv");  // the extension is added
  s->forget();
  ASSERT_EQ(scripted->requests.size(), 1u);
  const FileDialogRequest& r = scripted->requests[0];
  EXPECT_EQ(r.kind, FileDialogRequest::Kind::save);
  EXPECT_EQ(r.title, "Save preset");
  EXPECT_EQ(r.initialFolder, "/home/u/");
  EXPECT_EQ(r.defaultName, "Lead.qrv");
  EXPECT_EQ(r.defaultExtension, "qrv");
  // The default extension alone yields the one filter; addFileExtension is not called here.
  ASSERT_EQ(r.filters.size(), 1u);
  EXPECT_EQ(r.filters[0].description, "QRV Preset");
  EXPECT_EQ(r.filters[0].extension, "qrv");
}

TEST_F(Selector, CancelOrAClosedDialogChoosesNothing) {
  scripted->cancel();
  CNewFileSelector* s = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
  s->addFileExtension(CFileExtension("QRV Bank", "qrb"));
  EXPECT_FALSE(s->runModal());
  EXPECT_EQ(s->getNumSelectedFiles(), 0);
  EXPECT_EQ(s->getSelectedFile(0), nullptr);
  EXPECT_FALSE(s->runModal());  // nothing queued: as if the dialog was closed
  s->forget();
  ASSERT_EQ(scripted->requests.size(), 2u);
  EXPECT_EQ(scripted->requests[0].kind, FileDialogRequest::Kind::open);
  EXPECT_EQ(scripted->requests[0].filters[0].extension, "qrb");
}

// The same holds for every back end: one complete path, or nothing.
TEST_F(Selector, AnAnswerThatIsNotOneCompletePathChoosesNothing) {
  const std::vector<Args> answers = {
      {"/a/b.qrv", "/a/c.qrv"}, {"/a/b\nc.qrv"}, {"b.qrv"}, {"/a/"}, {""}, {}};
  FileDialogRequest r;
  r.kind = FileDialogRequest::Kind::open;
  for (const Args& a : answers) {
    scripted->chooseSeveral(a);
    EXPECT_TRUE(runFileDialog(r).empty()) << a.size();
  }
  scripted->choose("/a/b.qrv");
  EXPECT_EQ(runFileDialog(r), (Args{"/a/b.qrv"}));
}

TEST_F(Selector, OpenDialogKeepsTheNameAsChosenAndTellsItsDelegate) {
  struct Delegate : CBaseObject {
    CMessageResult notify(CBaseObject*, const char* message) override {
      // Each message overwrites the flag, so it ends up true only if the end message came last.
      told = message == CNewFileSelector::kSelectEndMessage;
      return kMessageNotified;
    }
    bool told = false;
  };
  scripted->choose("/data/Bank");
  Delegate d;
  CNewFileSelector* s = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
  EXPECT_TRUE(s->run(&d));
  EXPECT_TRUE(d.told);
  // No default extension is set, so nothing is appended to the name, unlike in the save test.
  EXPECT_STREQ(s->getSelectedFile(0), "/data/Bank");
  s->forget();
}

}  // namespace
}  // namespace qrv::gui

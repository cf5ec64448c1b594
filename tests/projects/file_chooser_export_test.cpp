// The general file chooser export, answered through the scripted user: where it opens, what it
// hands back, and what it leaves alone (the caller's buffer on Cancel, the process's directory).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "project_installation.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ProjectInstallation;
using testing::RunScripted;
using testing::ScriptSession;

// The path is held as a std::string, so it outlives the local buffer in choose() and == compares
// its characters, not an address.
struct Chosen {
  int16_t result;
  std::string path;
};

// Runs one chooser call under a script. The buffer is filled with "untouched" first, so a call
// that writes nothing can be told from one that writes an empty or a chosen path; the Cancel test
// relies on that word.
Chosen choose(std::string_view script, int open, const char* ext, const char* initial) {
  char path[260];
  std::strcpy(path, "untouched");
  const int16_t r = RunScripted(script, [&] { return tvx_dlgs_filedlg(nullptr, open, ext, initial, path); });
  return {r, path};
}

// Adds the quotes and escapes nothing, so s must hold no quote or backslash of its own.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

TEST(FileChooserExport, OpensInTheWorkingDirectoryWithTheInitialName) {
  ProjectInstallation inst;
  inst.write("current", "Summary.tra", "s");
  // A ScriptSession is used here in place of choose(), because the window event is looked up after
  // the call.
  ScriptSession s("dialog \"Open\"\nexpect 1088 text " + quoted(inst.dir("current")) +
                  "\nexpect 1152 text \"Summary\"\nexpect 1152 focused 1\nkey Enter\n");
  char path[260] = "";
  EXPECT_EQ(tvx_dlgs_filedlg(nullptr, 1, "tra", "Summary", path), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(path, inst.file("current", "Summary.tra").c_str()) << "the default extension is added";
  // No filter is given: no list of file types is offered.
  const std::string window = FindEvent(s, "window", "\"caption\":\"Open\"");
  // This has to stop the test: searching an empty string for the id would give npos, and the next
  // check would pass with no window seen.
  ASSERT_NE(window, "");
  EXPECT_EQ(window.find("\"id\":1136"), std::string::npos) << window;
}

TEST(FileChooserExport, NoExtensionAndNoNameOpenEmptyAndAddNothing) {
  ProjectInstallation inst;
  // With open 0 the caption is "Save As", with 1 it is "Open". A null extension leaves "plain" as
  // typed.
  const Chosen c = choose("dialog \"Save As\"\nexpect 1152 text \"\"\nfile \"plain\"\n", 0, nullptr, nullptr);
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.path, inst.file("current", "plain"));
}

TEST(FileChooserExport, AnInitialNameWithAFolderOpensThere) {
  ProjectInstallation inst;
  // The string behind c_str() is a temporary that lives to the end of this full statement, so the
  // pointer holds for the whole call.
  const Chosen c = choose("expect 1088 text " + quoted(inst.dir("refs/map")) + "\nkey Enter\n", 0, "map",
                          inst.file("refs/map", "New.map").c_str());
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.path, inst.file("refs/map", "New.map"));
}

TEST(FileChooserExport, SaveAsOverAFileAndOpenOfAMissingOneAskNothing) {
  ProjectInstallation inst;
  inst.write("current", "old.tra", "o");
  // No msgbox step follows the file step, though old.tra exists and the chooser is saving.
  ScriptSession s("file \"old.tra\"\n");
  char path[260] = "";
  EXPECT_EQ(tvx_dlgs_filedlg(nullptr, 0, "tra", nullptr, path), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("msgbox").empty());
  EXPECT_STREQ(path, inst.file("current", "old.tra").c_str());
  // Opening a file that does not exist still hands back its path, extension added, so the caller
  // has to cope with a missing file.
  EXPECT_EQ(choose("file \"missing\"\n", 1, "tra", nullptr).path, inst.file("current", "missing.tra"));
}

TEST(FileChooserExport, CancelLeavesThePathAndTheProcessDirectoryStays) {
  ProjectInstallation inst;
  // Taken ahead of the first chooser, so the comparison at the end covers the three cancelled
  // calls and the one that changes folder.
  const std::filesystem::path before = std::filesystem::current_path();
  for (const char* script : {"file cancel\n", "key Esc\n", "close\n"}) {
    const Chosen c = choose(script, 1, "tra", nullptr);
    EXPECT_EQ(c.result, 0) << script;
    EXPECT_EQ(c.path, "untouched") << script;
  }
  // A folder opened and a file chosen in it: the process stays where it was.
  std::filesystem::create_directories(inst.dir("current/sub"));
  // The first step names a folder and only opens it; the second names the file. "x.tra" already
  // has the extension and gets no second one.
  EXPECT_EQ(choose("file \"sub\"\nfile \"x.tra\"\n", 0, "tra", nullptr).path, inst.file("current/sub", "x.tra"));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(FileChooserExport, AMissingFolderOpensItsNearestParentAndSaysSo) {
  ProjectInstallation inst;
  // Neither "gone" nor "deeper" exists, so the chooser climbs to refs/map and its note names the
  // part it dropped, "gone/deeper". The file name A.map survives the climb, which is why Enter
  // alone returns refs/map/A.map.
  const std::string missing = inst.dir("refs/map/gone/deeper");
  const Chosen c = choose("expect 1088 text " + quoted(inst.dir("refs/map")) +
                              "\nexpect 1154 text \"\\\"gone/deeper\\\" does not exist in this folder.\"\nkey Enter\n",
                          0, nullptr, (missing + "/A.map").c_str());
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.path, inst.file("refs/map", "A.map"));
}

TEST(FileChooserExport, AWorkingDirectoryThatIsMissingOpensItsParent) {
  // Here the missing folder comes from the setting, not from an initial name; the climb goes one
  // level, to current.
  ProjectInstallation inst("WorkingDir = current/not-made\n");
  const Chosen c = choose("expect 1088 text " + quoted(inst.dir("current")) + "\nfile cancel\n", 1, nullptr, nullptr);
  EXPECT_EQ(c.result, 0);
}

TEST(FileChooserExport, APathThatDoesNotFitTheBufferIsRefused) {
  ProjectInstallation inst;
  // 260 bytes hold 259 characters and the terminator, so 300 characters are too many even before
  // the folder is put in front. The chooser stays open after the message and accepts "short".
  const std::string name(300, 'n');
  ScriptSession s("file " + quoted(name) + "\nmsgbox OK\nfile \"short\"\n");
  char path[260] = "";
  EXPECT_EQ(tvx_dlgs_filedlg(nullptr, 0, "tra", nullptr, path), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_NE(FindEvent(s, "msgbox", "The path is too long."), "");
  EXPECT_STREQ(path, inst.file("current", "short.tra").c_str());
}

// A name that ends in "/" names a folder: when there is none of that name (or a file has it),
// the chooser says the path does not exist and makes no file of the name.
TEST(FileChooserExport, ANameEndingInASlashThatNamesNoFolderIsRefused) {
  ProjectInstallation inst;
  inst.write("current", "old.tra", "o");
  struct Case {
    const char* typed;
    int open;
  };
  // The cases are a missing folder when saving and when opening, a name that belongs to a file,
  // and a missing folder two levels deep.
  for (const Case& c : {Case{"trail/", 0}, Case{"trail/", 1}, Case{"old.tra/", 0}, Case{"a/b/", 0}}) {
    ScriptSession s("file " + quoted(c.typed) + "\nmsgbox OK\nexpect 1152 focused 1\nfile \"short\"\n");
    char path[260] = "";
    EXPECT_EQ(tvx_dlgs_filedlg(nullptr, c.open, "tra", nullptr, path), 1) << c.typed;
    EXPECT_EQ(s.end(), 0) << c.typed << ": " << ScriptSession::last_error();
    const std::string box = FindEvent(s, "msgbox", "Path does not exist.");
    // The message must show the full path with the slash as typed, such as current/trail/.
    EXPECT_NE(box.find(inst.dir("current") + "/" + c.typed), std::string::npos) << box;
    EXPECT_STREQ(path, inst.file("current", "short.tra").c_str()) << c.typed;
  }
  // Dropping the slash and adding the extension would have given trail.tra; dropping the slash
  // alone, trail.
  EXPECT_FALSE(std::filesystem::exists(inst.file("current", "trail.tra")));
  EXPECT_FALSE(std::filesystem::exists(inst.file("current", "trail")));
  // A folder that is there opens, as before.
  std::filesystem::create_directory(inst.dir("current") + "/sub");
  EXPECT_EQ(choose("file \"sub/\"\nexpect 1088 text " + quoted(inst.dir("current") + "/sub") + "\nfile \"x\"\n", 0, "tra",
                   nullptr)
                .path,
            inst.file("current/sub", "x.tra"));
}

TEST(FileChooserExport, ANullPathShowsNothing) {
  ProjectInstallation inst;
  // An empty script has no step to answer a dialog with, so the call must return by itself.
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_filedlg(nullptr, 1, "tra", "x", nullptr), 0);
  EXPECT_EQ(s.end(), 0);
  EXPECT_TRUE(s.events("window").empty());
}

}  // namespace
}  // namespace tvx

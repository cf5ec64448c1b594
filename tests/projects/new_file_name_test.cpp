// The two new-file dialogs, answered as a person would: the captions from the kind, the names in
// use, the name's rules, the catalogue entry the first one records and the help line of the second.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "common/file_io.h"
#include "project_installation.h"
#include "projects/current_files_list.h"
#include "projects/new_file_name.h"
#include "projects/property_row.h"
#include "prompts/scripted_call.h"
#include "tvx/util.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ProjectInstallation;
using testing::RunScripted;
using testing::ScriptSession;

struct SaveAs {
  int16_t result;
  std::string name;
};

// Fills all 8 characters of the 9-byte buffer with 'k', so that a name left alone reads "kkkkkkkk"
// and a write of any length shows. An empty caption lets the kind choose the dialog's caption.
SaveAs save_as(std::string_view script, const char* current, int kind = 1, const char* caption = "") {
  char name[9];
  std::memset(name, 'k', sizeof name);
  name[8] = '\0';
  const int16_t r = RunScripted(script, [&] { return tvx_dlgs_saveas_descr(nullptr, current, name, caption, kind); });
  return {r, name};
}

struct Duplicate {
  int16_t result;
  std::string name, description;
};

// The buffers hold 100 and 200 characters plus the terminator, the limits of the two fields. Both
// start as "keep", which is what a cancelled call must leave in them.
Duplicate duplicate(std::string_view script, const char* current, int kind = 5, const char* caption = "") {
  char name[101] = "keep", description[201] = "keep";
  const int16_t r = RunScripted(
      script, [&] { return tvx_dlgs_DevOptions_Duplicate(nullptr, current, name, description, caption, kind); });
  return {r, name, description};
}

TEST(CurrentFilesList, LinesAreSplitAtLineFeedsAndComparedWithoutCase) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A line feed ends a line and does not start another: "MAP1\n" is one line, and "\n" alone is
  // one empty line. Empty lines in the middle stay, and blanks around a name are not trimmed.
  const Case cases[] = {
      {"", {}},
      {"MAP1", {"MAP1"}},
      {"MAP1\n", {"MAP1"}},
      {"MAP1\nMAP2", {"MAP1", "MAP2"}},
      {"MAP1\n\nMAP2\n", {"MAP1", "", "MAP2"}},
      {"\n", {""}},
      {" A B \n", {" A B "}},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentFilesList(c.text).Lines(), c.lines) << c.text;
  const CurrentFilesList list("MAP1\nOld Map\n");
  EXPECT_TRUE(list.Contains("map1"));
  EXPECT_TRUE(list.Contains("Map1"));
  // A match needs the whole line; "MAP" is merely the start of "MAP1".
  EXPECT_FALSE(list.Contains("MAP"));
  EXPECT_FALSE(list.Contains("Old_Map")) << "lines are compared as they stand";
  EXPECT_FALSE(list.Contains("")) << "no empty line, no empty name";
  // The empty line between A and B counts as an entry, so an empty name can be "in use". The
  // dialogs therefore have to test for an empty name separately.
  EXPECT_TRUE(CurrentFilesList("A\n\nB").Contains(""));
}

TEST(NewFileName, BlanksBecomeUnderscoresAndPathsAreNoNames) {
  EXPECT_EQ(NewFileName("new map 2"), "new_map_2");
  EXPECT_EQ(NewFileName(" a "), "_a_");
  for (const char* bad : {"a/b", "/", ".", "..", "../x"}) EXPECT_FALSE(IsUsableFileName(bad)) << bad;
  // Dots are refused only when "." or ".." is the whole name. The empty string passes here, so
  // refusing it is left to the dialogs.
  for (const char* good : {"MAP3", ".map", "a..b", "", "x.y"}) EXPECT_TRUE(IsUsableFileName(good)) << good;
}

// Both dialogs caption themselves from the kind: the list dialog knows kinds 1 to 10, the other
// the whole table; a caption from the host wins, and a kind without an entry keeps "New File".
TEST(NewFileDialogs, TheCaptionComesFromTheKindUnlessTheHostGivesOne) {
  ProjectInstallation inst;
  struct Case {
    bool with_list;  // tvx_dlgs_saveas_descr, else tvx_dlgs_DevOptions_Duplicate
    int kind;
    const char* caption;
    const char* shown;
  };
  // The same kind can differ between the dialogs: 17 is "Select an Indirects File" in the second
  // one but "New File" in the list dialog. Kinds 12 and 16 fall in the gap between 10 and 17, and
  // 24 lies just past the last entry, 23.
  const Case cases[] = {
      {true, 1, "", "Select a Map File"},
      {true, 5, "", "Select the Design Criteria"},
      {true, 4, "", "Select an Additional Components File"},
      {true, 10, "", "Select a Utility Specification File"},
      {true, 2, "New Units", "New Units"},
      {true, 12, "", "New File"},
      {true, 17, "", "New File"},
      {true, 0, "", "New File"},
      {true, -3, "", "New File"},
      {false, 23, "", "Select an Insulation Thicknesses and Rules File"},
      {false, 17, "", "Select an Indirects File"},
      {false, 20, "", "Select an Instrumentation Components File"},
      {false, 3, "", "Select a Standard Basis File"},
      {false, 3, "Copy Basis", "Copy Basis"},
      {false, 16, "", "New File"},
      {false, 24, "", "New File"},
  };
  for (const Case& c : cases) {
    // The caption is checked by the dialog step, and the focus step shows that the name field is
    // ready for typing. Esc then ends the call with 0.
    const std::string script = std::string("dialog \"") + c.shown + "\"\nexpect 1106 focused 1\nkey Esc\n";
    const int16_t r = c.with_list ? save_as(script, "", c.kind, c.caption).result
                                  : duplicate(script, "", c.kind, c.caption).result;
    EXPECT_EQ(r, 0) << c.kind;
  }
}

TEST(SaveAsDescr, TheComboBoxShowsTheCurrentFilesSorted) {
  ProjectInstallation inst;
  // The expected order is beta, MAP1, zeta, which ignores case: sorted by bytes, MAP1 would come
  // first. Selecting MAP1 must leave the name field empty, because the list shows names that are
  // taken and does not offer them for use.
  ScriptSession s("send 1104 CB_GETCOUNT\nsend 1104 CB_GETLBTEXT 0\nsend 1104 CB_GETLBTEXT 2\n"
                  "select 1104 \"MAP1\"\nexpect 1106 text \"\"\nexpect 1065 text \"Enter the name you wish to save "
                  "this File under. It should not be in use by a currrent file.\"\nkey Esc\n");
  char name[9] = "";
  EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "zeta\nMAP1\nbeta", name, "", 1), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const auto sends = s.events("send");
  // Stops the test when a send is missing, since the checks below index the events directly.
  ASSERT_EQ(sends.size(), 3u);
  EXPECT_NE(sends[0].find("\"result\":3"), std::string::npos) << "the last name has no line feed: " << sends[0];
  EXPECT_NE(sends[1].find("\"text\":\"beta\""), std::string::npos) << sends[1];
  EXPECT_NE(sends[2].find("\"text\":\"zeta\""), std::string::npos) << sends[2];
}

TEST(SaveAsDescr, ANameInUseIsRefusedWhateverItsCase) {
  ProjectInstallation inst;
  // MAP2 is the last name and has no line feed after it, so it also shows that the end of the list
  // is compared.
  for (const char* typed : {"map1", "Map1", "MAP2"}) {
    // The dialog step after the message box proves that the refusal brought the user back to the
    // same dialog; the 0 below comes from the Esc that follows.
    ScriptSession s(std::string("type 1106 \"") + typed + "\"\nkey Enter\nmsgbox OK\ndialog \"Select a Map File\"\nkey Esc\n");
    char name[9] = "keep";
    EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "MAP1\nMAP2", name, "", 1), 0) << typed;
    EXPECT_EQ(s.end(), 0) << typed << ": " << ScriptSession::last_error();
    EXPECT_STREQ(name, "keep");
    const std::string box = FindEvent(s, "msgbox", "");
    EXPECT_NE(box.find("\"text\":\"You cannot specify a name from the list of current Files\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"caption\":\"Incorrect File Name\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"icon\":\"warning\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"buttons\":[\"OK\"]"), std::string::npos) << box;
  }
  EXPECT_FALSE(inst.exists("refs/map", "MAP.OBI")) << "nothing recorded";
}

TEST(SaveAsDescr, OkRecordsTheNameWithItsDescriptionInTheKindsCatalogue) {
  ProjectInstallation inst;
  inst.write("refs/map", "MAP.OBI", "# tvx catalogue 1\n[Map Files]\nMAP1 = First map\n");
  // "new map" has 7 characters and fits the 8-character field, so the name changes only by its
  // blank. The description's line break comes out of the field as CR LF, and the catalogue writes
  // that as the escapes \r\n to keep the entry on one line.
  SaveAs a = save_as("type 1106 \"new map\"\ntype 1105 \"Second train\\nrevised\"\nclick 1\n", "MAP1\n");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.name, "new_map") << "blanks become underscores (and 8 bytes at most are typed)";
  EXPECT_EQ(inst.read("refs/map", "MAP.OBI"),
            "# tvx catalogue 1\n[Map Files]\nMAP1 = First map\nnew_map = Second train\\r\\nrevised\n");
  char description[TVX_ASCOB_VALUE_SIZE];
  // Reading back under NEW_MAP finds the entry stored as new_map, so slot names are matched
  // without case, and the escapes are turned back into a real CR LF.
  EXPECT_EQ(ascob_get_slot_value_l(inst.file("refs/map", "MAP.OBI").c_str(), "Map Files", "NEW_MAP", description), 0);
  EXPECT_STREQ(description, "Second train\r\nrevised");
}

TEST(SaveAsDescr, ACatalogueSpelledInAnotherCaseIsUpdatedWhereItIs) {
  ProjectInstallation inst;
  // This catalogue has no "# tvx catalogue" line, and the update is expected to add none: just the
  // new entry goes in, after the existing one.
  inst.write("refs/map", "map.obi", "[Map Files]\nMAP1 = First map\n");
  EXPECT_EQ(save_as("type 1106 \"MAP2\"\ntype 1105 \"Second\"\nclick 1\n", "MAP1\n").result, 1);
  EXPECT_EQ(inst.read("refs/map", "map.obi"), "[Map Files]\nMAP1 = First map\nMAP2 = Second\n");
  EXPECT_FALSE(inst.exists("refs/map", "MAP.OBI")) << "no second catalogue beside it";
  // The property list finds it under the same name.
  const ProjectPropertyItem items[] = {{7, "map2"}};
  // A second installation makes refs/map the archive directory, which is where the property row
  // gets its description from. Its catalogue is spelled in a third way, Map.Obi.
  ProjectInstallation archive("ProjectArchiveDir = refs/map\n");
  archive.write("refs/map", "Map.Obi", "[Map Files]\nMAP2 = Second\n");
  // Property items have their own numbering: 7 is a component map here, while for the dialogs 7 is
  // the investment analysis. The name "map2" is shown in upper case.
  EXPECT_EQ(PropertyRow(items[0], 0), " Component Map Specs\tMAP2\tSecond");
}

TEST(SaveAsDescr, TheAdditionalComponentsCatalogueIsInTheWorkingDirectory) {
  ProjectInstallation inst;
  // No description is typed, and the entry is still written, with nothing after the "=". The
  // catalogue did not exist, so it is created with its header line and section.
  SaveAs a = save_as("type 1106 \"ADD1\"\nkey Enter\n", "", 4);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(inst.read("current", "ADDCOMP.OBI"), "# tvx catalogue 1\n[Additional Components Files]\nADD1 = \n");
}

// Every row of the kind table, through the dialogs: the first ten record their names in their own
// catalogue under their own title and directory key; every kind captions the dialog of the whole table.
TEST(NewFileDialogs, EveryKindHasItsDirectoryCatalogueTitleAndCaption) {
  // The five keys given here set the directories of kinds 6 to 10. Without its key a kind records
  // nothing, as the test with kind 6 further down shows.
  ProjectInstallation inst(
      "OperatingCostsRefDir = refs/op\nInvestmentAnalysisRefDir = refs/inv\nRawMaterialsRefDir = refs/raw\n"
      "ProductsRefDir = refs/prod\nUtilityRefDir = refs/util\n");
  for (const char* sub : {"refs/op", "refs/inv", "refs/raw", "refs/prod", "refs/util"})
    std::filesystem::create_directories(inst.dir(sub));
  // A null dir marks a kind that only the second dialog knows; its catalogue and title are null
  // too, and the loop checks its caption alone.
  struct Row {
    int kind;
    const char* dir;  // under the installation; the kind's directory key names it
    const char* catalogue;
    const char* title;
    const char* caption;
  };
  const Row rows[] = {
      {1, "refs/map", "MAP.OBI", "Map Files", "Select a Map File"},
      {2, "refs/units", "UNITS.OBI", "Unit Files", "Select a Units File"},
      {3, "refs/stdbasis", "STDBASIS.OBI", "Standard Basis Files", "Select a Standard Basis File"},
      {4, "current", "ADDCOMP.OBI", "Additional Components Files", "Select an Additional Components File"},
      {5, "refs/design", "DESIGN.OBI", "Design Criteria", "Select the Design Criteria"},
      {6, "refs/op", "OP.OBI", "Operating Unit Costs", "Select an Operating Unit Costs File"},
      {7, "refs/inv", "INV.OBI", "Investment Analysis Parameters", "Select an Investment Analysis Parameter File"},
      {8, "refs/raw", "RAW.OBI", "Raw Material Specifications", "Select a Raw Material Specification File"},
      {9, "refs/prod", "PROD.OBI", "Product Specifications", "Select a Product Specification File"},
      {10, "refs/util", "UTILITY.OBI", "Utility Specifications", "Select a Utility Specification File"},
      {17, nullptr, nullptr, nullptr, "Select an Indirects File"},
      {18, nullptr, nullptr, nullptr, "Select a Civil Material File"},
      {19, nullptr, nullptr, nullptr, "Select a Building Unit Cost File"},
      {20, nullptr, nullptr, nullptr, "Select an Instrumentation Components File"},
      {21, nullptr, nullptr, nullptr, "Select an Instrumentation Assemblies File"},
      {22, nullptr, nullptr, nullptr, "Select an Instrumentation Control Systems File"},
      {23, nullptr, nullptr, nullptr, "Select an Insulation Thicknesses and Rules File"},
  };
  for (const Row& r : rows) {
    const std::string shown = std::string("dialog \"") + r.caption + "\"\n";
    // The second dialog is tried with every row, and Esc ends it because its caption is all that
    // matters here.
    EXPECT_EQ(duplicate(shown + "key Esc\n", "", r.kind).result, 0) << r.kind;
    if (!r.dir) continue;
    // The kind is part of the name and of the description, for example K10 and "about K10", so a
    // value read from another kind's catalogue cannot match.
    const std::string name = "K" + std::to_string(r.kind);
    SaveAs a = save_as(shown + "type 1106 \"" + name + "\"\ntype 1105 \"about " + name + "\"\nclick 1\n", "", r.kind);
    // Without a recorded name the lookup below would say nothing about the kind's directory or
    // title.
    ASSERT_EQ(a.result, 1) << r.kind;
    // Filled with zeros, so the comparison below reads an empty string, not stray bytes, if the
    // lookup writes nothing.
    std::vector<char> value(TVX_ASCOB_VALUE_SIZE, '\0');
    EXPECT_EQ(ascob_get_slot_value_l(inst.file(r.dir, r.catalogue).c_str(), r.title, name.c_str(), value.data()), 0)
        << r.kind;
    EXPECT_STREQ(value.data(), ("about " + name).c_str()) << r.kind;
  }
}

TEST(SaveAsDescr, TheNameFieldTakesEightCharactersAndTheDescription200) {
  ProjectInstallation inst;
  const std::string long_text(250, 'd');
  // Of the 11 characters typed as the name the first 8 stay, and of the 250 in the description
  // 200; what is over is dropped without a message.
  SaveAs a = save_as("type 1106 \"ABCDEFGHIJK\"\ntype 1105 \"" + long_text + "\"\nclick 1\n", "");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.name, "ABCDEFGH");
  EXPECT_EQ(inst.read("refs/map", "MAP.OBI"), "# tvx catalogue 1\n[Map Files]\nABCDEFGH = " + std::string(200, 'd') + "\n");
}

// The dialog exists to name a file: an empty name is refused as its sibling refuses it, whether
// or not the names in use hold an empty line, and nothing is recorded.
TEST(SaveAsDescr, AnEmptyNameIsRefusedAndTheNameFieldGetsTheFocus) {
  ProjectInstallation inst;
  // The second list holds an empty line, which would make an empty name count as one in use.
  // Expecting "Please specify a file name." there as well fixes the order: emptiness is tested
  // before the list.
  for (const char* current : {"MAP1\n", "MAP1\n\nMAP2\n", ""}) {
    // Typing the description first takes the focus away from the name field, so the later focus
    // step proves that the refusal put it back.
    ScriptSession s("type 1105 \"about\"\nclick 1\nmsgbox OK\nexpect 1106 focused 1\nkey Esc\n");
    char name[9] = "keep";
    EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, current, name, "", 1), 0) << current;
    EXPECT_EQ(s.end(), 0) << current << ": " << ScriptSession::last_error();
    EXPECT_STREQ(name, "keep");
    const std::string box = FindEvent(s, "msgbox", "");
    EXPECT_NE(box.find("\"text\":\"Please specify a file name.\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"caption\":\"Error\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"icon\":\"warning\""), std::string::npos) << box;
  }
  EXPECT_FALSE(inst.exists("refs/map", "MAP.OBI")) << "nothing recorded";
}

// A catalogue that cannot be written is said, naming it and why; the dialog stays open, so that
// OK (result 1) always means the name was recorded.
TEST(SaveAsDescr, ACatalogueThatCannotBeWrittenIsSaidAndTheDialogStaysOpen) {
  // Each case puts something other than a regular file at the catalogue's path, and reason is the
  // text the message must give for it.
  const struct {
    const char* name;
    std::function<void(const ProjectInstallation&)> prepare;
    const char* reason;
  } cases[] = {
      {"a folder at the catalogue's name",
       [](const ProjectInstallation& inst) { std::filesystem::create_directories(inst.file("refs/map", "MAP.OBI")); },
       "It is a folder"},
      {"a pipe at the catalogue's name",
       [](const ProjectInstallation& inst) { ::mkfifo(inst.file("refs/map", "MAP.OBI").c_str(), 0600); },
       "It is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new installation for each case, so the folder made by the first is not in the way of the
    // pipe made by the second.
    ProjectInstallation inst;
    // The map directory has to exist before prepare runs, because mkfifo does not create parent
    // directories.
    std::filesystem::create_directories(inst.dir("refs/map"));
    c.prepare(inst);
    // After the message the name field still holds NEWMAP, so the user can try again without
    // typing it anew. Esc then gives the 0 expected below, and the caller's buffer keeps its text.
    ScriptSession s("type 1106 \"NEWMAP\"\nkey Enter\nmsgbox OK\nexpect 1106 text \"NEWMAP\"\nkey Esc\n");
    char name[9] = "keep";
    EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "", name, "", 1), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_STREQ(name, "keep");
    const std::string box = FindEvent(s, "msgbox", "could not be written");
    EXPECT_NE(box.find(inst.file("refs/map", "MAP.OBI")), std::string::npos) << box;
    EXPECT_NE(box.find(c.reason), std::string::npos) << box;
    // The failed attempt is also logged, as a file_write event marked as not written.
    EXPECT_NE(FindEvent(s, "file_write", "\"written\":false"), "");
  }
}

// A catalogue whose lock another process holds (a reader, or a writer stopped in its commit) is
// waited for a bounded time, then said; nothing hangs.
TEST(SaveAsDescr, ACatalogueLockedByAnotherProgramIsSaidAfterTheWait) {
  ProjectInstallation inst;
  std::filesystem::create_directories(inst.dir("refs/map"));
  inst.write("refs/map", "MAP.OBI", "# tvx catalogue 1\n");
  // The child sends one byte through this pipe once it holds the lock. Without that signal the
  // dialog could write the catalogue before the lock is taken.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    // The lock is taken on a separate file beside the catalogue, .MAP.OBI.lock, not on the
    // catalogue itself; O_CREAT makes it if no writer has done so yet.
    const int fd = ::open(inst.file("refs/map", ".MAP.OBI.lock").c_str(), O_RDONLY | O_CREAT, 0644);
    // A shared lock is enough, since flock grants no exclusive lock while one is held. The child
    // leaves through _exit, so that it does not run the exit handlers or flush the output buffers
    // it copied from the test process.
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0) ::_exit(1);
    (void)!::write(ready[1], "r", 1);
    // The lock lasts as long as the descriptor is open, so the child sleeps here until the parent
    // kills it.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  // The parent closed its own write end first. If the child fails and exits, read then returns 0
  // and the check fails, where an open write end would leave the parent waiting for ever.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  // Cuts the wait to 200 ms to keep the test short. The setting outlasts this test, so the old
  // value is kept and put back after the call.
  const int old_wait = tvx::files::set_lock_wait_ms(200);
  ScriptSession s("type 1106 \"NEWMAP\"\nkey Enter\nmsgbox OK\nkey Esc\n");
  char name[9] = "keep";
  EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "", name, "", 1), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  tvx::files::set_lock_wait_ms(old_wait);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  const std::string box = FindEvent(s, "msgbox", "could not be written");
  EXPECT_NE(box.find("Another program is writing it"), std::string::npos) << box;
  // The file must be exactly as it was: no section and no entry from the attempt that timed out.
  EXPECT_EQ(inst.read("refs/map", "MAP.OBI"), "# tvx catalogue 1\n");
}

TEST(SaveAsDescr, ANameThatIsNoFileNameIsRefused) {
  ProjectInstallation inst;
  for (const char* typed : {"../x", "a/b", ".."}) {
    // These names break the rule that IsUsableFileName states, and here the dialog applies it: it
    // shows the message, returns the focus to the name field and keeps waiting for a usable name.
    ScriptSession s(std::string("type 1106 \"") + typed + "\"\nkey Enter\nmsgbox OK\nexpect 1106 focused 1\nkey Esc\n");
    char name[9] = "keep";
    EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "", name, "", 1), 0) << typed;
    EXPECT_EQ(s.end(), 0) << typed << ": " << ScriptSession::last_error();
    EXPECT_NE(FindEvent(s, "msgbox", "cannot contain").find("\"caption\":\"Incorrect File Name\""), std::string::npos);
  }
  EXPECT_FALSE(inst.exists("refs/map", "MAP.OBI"));
}

TEST(SaveAsDescr, CancelEscAndTheCloseBoxWriteNothing) {
  ProjectInstallation inst;
  for (const char* end : {"click 2\n", "key Esc\n", "close\n"}) {
    SaveAs a = save_as(std::string("type 1106 \"MAP9\"\n") + end, "");
    EXPECT_EQ(a.result, 0) << end;
    // Eight times 'k' is the fill from save_as, so the typed MAP9 never reached the caller's
    // buffer.
    EXPECT_EQ(a.name, "kkkkkkkk") << end;
  }
  EXPECT_FALSE(inst.exists("refs/map", "MAP.OBI"));
}

TEST(SaveAsDescr, AKindWithoutAnEntryOrWithoutItsDirectoryRecordsNothing) {
  ProjectInstallation inst;
  // Kind 12 has no catalogue to record in, yet the typed name is still handed back.
  EXPECT_EQ(save_as("type 1106 \"X1\"\nkey Enter\n", "", 12).name, "X1");
  // Kind 6's directory is not set: no catalogue at the filesystem's root.
  EXPECT_EQ(save_as("dialog \"Select an Operating Unit Costs File\"\ntype 1106 \"OP1\"\nkey Enter\n", "", 6).result, 1);
  EXPECT_FALSE(std::filesystem::exists("/OP.OBI"));
}

TEST(SaveAsDescr, AnOverlongCataloguePathIsRefusedNotCut) {
  // A map directory whose catalogue path would not fit the 256-byte field.
  const std::string deep(240, 'm');
  // The folder's 240 characters and the 8 of "/MAP.OBI" make 248, which leaves 7 for the
  // installation's root in a 256-byte field with its terminator. A single name of 240 is still
  // within the 255 that common file systems allow, so the folder itself can be made.
  ProjectInstallation inst("MapRefDir = " + deep + "\n");
  std::filesystem::create_directories(inst.dir(deep));
  // OK still returns the name; only the recording is left out.
  EXPECT_EQ(save_as("type 1106 \"MAP1\"\nkey Enter\n", "", 1).result, 1);
  EXPECT_FALSE(inst.exists(deep, "MAP.OBI"));
  // Looks under a shortened folder name as well, where a path cut to fit might have ended up.
  EXPECT_FALSE(inst.exists(deep.substr(0, 200), "MAP.OBI"));
}

TEST(SaveAsDescr, HelpOpensTheContentsAndANullNameBufferShowsNothing) {
  ProjectInstallation inst;
  // The dialog step after the click shows that help leaves the dialog open, and it takes an Esc to
  // close it.
  ScriptSession s("click 1040\ndialog \"Select a Map File\"\nkey Esc\n");
  char name[9] = "";
  EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "", name, "", 1), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const auto help = s.events("help");
  // Exactly one help event is expected, and this check also guards the index below.
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
  ScriptSession none("");
  EXPECT_EQ(tvx_dlgs_saveas_descr(nullptr, "", nullptr, "", 1), 0);
  EXPECT_EQ(none.end(), 0) << "no dialog came up";
  EXPECT_TRUE(none.events("window").empty());
}

TEST(SaveAsDescr, ANameRecordedIsFoundByThePropertyList) {
  // Standard basis files are recorded in refs/stdbasis, and making that the archive directory too
  // lets the property list read the catalogue the dialog has just written.
  ProjectInstallation inst("ProjectArchiveDir = refs/stdbasis\n");
  SaveAs a = save_as("type 1106 \"std 9\"\ntype 1105 \"Basis for the second train\"\nclick 1\n", "STD1\n", 3);
  ASSERT_EQ(a.result, 1);
  EXPECT_EQ(a.name, "std_9");
  // The property list looks the name up as the host passes it, in another case.
  const ProjectPropertyItem items[] = {{3, "Std_9"}};
  ScriptSession s("send 1051 LB_GETTEXT 0\nkey Esc\n");
  tvx_dlgs_edit_project(nullptr, "P", items, 1, 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_NE(FindEvent(s, "send", "").find("\"text\":\" Standard Basis Specs\\tSTD_9\\tBasis for the second train\""),
            std::string::npos)
      << FindEvent(s, "send", "");
}

TEST(DevOptionsDuplicate, TheHelpLineFollowsTheFocus) {
  ProjectInstallation inst;
  // The first help text is checked before any key is pressed, so it must be set when the dialog
  // opens and not just when the focus moves. Tab and Shift+Tab then check the change in both
  // directions.
  Duplicate d = duplicate(
      "expect 1106 focused 1\n"
      "expect 1065 text \"Enter the name under which you want to save this file. The name must be unique.\"\n"
      "key Tab\n"
      "expect 1065 text \"Enter the description for the file. The description is limited to 200 characters maximum.\"\n"
      "key Shift+Tab\n"
      "expect 1065 text \"Enter the name under which you want to save this file. The name must be unique.\"\n"
      "key Esc\n",
      "");
  EXPECT_EQ(d.result, 0);
  EXPECT_EQ(d.name, "keep");
  EXPECT_EQ(d.description, "keep");
}

TEST(DevOptionsDuplicate, OkHandsBackTheNameAndTheDescription) {
  ProjectInstallation inst;
  // The 13-character name would not fit the 8 characters of the other dialog. Its blanks become
  // underscores here too, and the line break in the description comes back as CR LF.
  Duplicate d = duplicate("type 1106 \"design copy 2\"\ntype 1105 \"Copied from DES1\\nfor the north site\"\nclick 1\n",
                          "DES1\n");
  EXPECT_EQ(d.result, 1);
  EXPECT_EQ(d.name, "design_copy_2");
  EXPECT_EQ(d.description, "Copied from DES1\r\nfor the north site");
  EXPECT_FALSE(inst.exists("refs/design", "DESIGN.OBI")) << "the host records it";
}

TEST(DevOptionsDuplicate, TheFieldsTakeAtMost100And200Characters) {
  ProjectInstallation inst;
  // The description field scrolls neither way: it takes what its rows show, and never more than 200.
  Duplicate d = duplicate("type 1106 \"" + std::string(130, 'n') + "\"\ntype 1105 \"" + std::string(230, 'd') +
                              "\"\nclick 1\n",
                          "");
  EXPECT_EQ(d.result, 1);
  EXPECT_EQ(d.name, std::string(100, 'n'));
  EXPECT_LE(d.description.size(), 200u);
  // More than 100 characters must survive, which shows that the name's limit is not applied to the
  // description.
  EXPECT_GT(d.description.size(), 100u);
  // The length depends on what the rows show, so the text is compared with as many 'd's as came
  // back.
  EXPECT_EQ(d.description, std::string(d.description.size(), 'd'));
}

TEST(DevOptionsDuplicate, AnEmptyNameOrOneInUseIsRefusedAndTheNameFieldGetsTheFocus) {
  ProjectInstallation inst;
  struct Case {
    const char* typed;
    const char* text;
    const char* caption;
  };
  // "Old Design" clashes with Old_Design only after its blank has become an underscore, so names
  // are converted before they are compared. The backslashes in the last text are there because the
  // event holds the message with its quotes escaped.
  const Case cases[] = {
      {"", "Please specify a file name.", "Error"},
      {"des1", "You can't specify a name which already exists.", "Incorrect File Name"},
      {"Old Design", "You can't specify a name which already exists.", "Incorrect File Name"},
      {"a/b", "A file name cannot contain \\\"/\\\" and cannot be \\\".\\\" or \\\"..\\\".", "Incorrect File Name"},
  };
  for (const Case& c : cases) {
    // Tab moves the focus off the name field before OK is clicked, so finding it there afterwards
    // is the work of the refusal.
    ScriptSession s(std::string("type 1106 \"") + c.typed + "\"\nkey Tab\nclick 1\nmsgbox OK\n" +
                    "expect 1106 focused 1\nkey Esc\n");
    char name[101] = "keep", description[201] = "keep";
    EXPECT_EQ(tvx_dlgs_DevOptions_Duplicate(nullptr, "DES1\nOld_Design", name, description, "", 5), 0) << c.typed;
    EXPECT_EQ(s.end(), 0) << c.typed << ": " << ScriptSession::last_error();
    const std::string box = FindEvent(s, "msgbox", "");
    EXPECT_NE(box.find(std::string("\"text\":\"") + c.text + "\""), std::string::npos) << box;
    EXPECT_NE(box.find(std::string("\"caption\":\"") + c.caption + "\""), std::string::npos) << box;
    EXPECT_NE(box.find("\"icon\":\"warning\""), std::string::npos) << box;
    EXPECT_STREQ(name, "keep");
  }
}

TEST(DevOptionsDuplicate, HelpButtonAndF1OpenContext29AndNullBuffersShowNothing) {
  ProjectInstallation inst;
  for (const char* ask : {"click 1040\n", "key F1\n"}) {
    ScriptSession s(std::string(ask) + "dialog \"Select the Design Criteria\"\nkey Esc\n");
    // The buffers may stay uninitialised, because both runs end with Esc and nothing here reads
    // them.
    char name[101], description[201];
    EXPECT_EQ(tvx_dlgs_DevOptions_Duplicate(nullptr, "", name, description, "", 5), 0);
    EXPECT_EQ(s.end(), 0) << ask << ScriptSession::last_error();
    const auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << ask;
    EXPECT_NE(help[0].find("Tarvel_CSH.htm#29\""), std::string::npos) << help[0];
  }
  char name[101];
  ScriptSession none("");
  // One buffer is null at a time, first the description and then the name. The 101-byte array can
  // take the place of the 201-byte description in the second call because no dialog opens and
  // nothing is written.
  EXPECT_EQ(tvx_dlgs_DevOptions_Duplicate(nullptr, "", name, nullptr, "", 5), 0);
  EXPECT_EQ(tvx_dlgs_DevOptions_Duplicate(nullptr, "", nullptr, name, "", 5), 0);
  EXPECT_EQ(none.end(), 0);
  EXPECT_TRUE(none.events("window").empty());
}

}  // namespace
}  // namespace tvx

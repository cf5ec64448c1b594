// The library's file chooser through its user: what it lists, paths typed into its name box,
// folders opened, the default extension, and the questions and refusals its flags ask for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "afx_harness.h"
#include "platform/afx/file_dialog.h"
#include "support/scratch_dir.h"

namespace tvx::testing {
namespace {

// Drives CFileDialog as a person would, over a scratch folder that the fixture fills afresh for
// each test. A chooser test first queues its user actions and then calls DoModal, which runs them
// one at a time whenever the program waits for input, so each action sees what the one before it
// led to. Checks on the open window therefore sit inside actions, and checks on the result come
// after DoModal returns. Actions may capture the test's locals by reference, since they run while
// DoModal is still on the stack. The last test opens no window and tries the filter parser and the
// name matcher directly.
constexpr const char* kReportFilter = "Reporting Assistant Report Files (*.ics)|*.ics|";

// Returns the rows in the order the list shows them, so a comparison checks the sorting as well as
// the contents.
std::vector<std::string> list_items(HWND list) {
  std::vector<std::string> items;
  const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT));
  for (int i = 0; i < n; ++i) {
    // LB_GETTEXTLEN leaves out the terminating NUL that LB_GETTEXT writes, hence the extra byte.
    // For "a.ics" the length is 5, the buffer 6, and the resize to the returned 5 drops the NUL
    // again; with it left in, no row would compare equal to its expected text.
    std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i)) + 1, '\0');
    text.resize(static_cast<std::size_t>(SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    items.push_back(text);
  }
  return items;
}

// The tree below is chosen so that each rule has a file to show it: two names that differ in the
// case of their extension, one of another type, one that starts with a dot, and a folder with a
// single file. Expected lists in the tests depend on exactly these names, so an added file changes
// them.
class FileDialogTest : public AfxTest {
 protected:
  void SetUp() override {
    // The base installs the headless presenter that runs the queued actions; without this call
    // nothing would answer the chooser.
    AfxTest::SetUp();
    dir.write("a.ics", "a");
    dir.write("B.ICS", "b");
    dir.write("c.tra", "c");
    dir.write(".hidden.ics", "h");
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/d.ics", "d");
  }
  // The user types the path into the chooser and presses OK.
  void answer(std::string path) {
    // The path is captured by value because the action runs long after this function has returned.
    // The active window is looked up inside the action for the same kind of reason: the chooser
    // does not exist yet when the action is queued.
    then([this, path] { answer_with(AnswerFileChooser(GetActiveWindow(), path)); });
  }
  void cancel() {
    then([this] { answer_with(CancelFileChooser(GetActiveWindow())); });
  }

  ScratchDir dir;
};

TEST_F(FileDialogTest, TheChooserListsTheFoldersAndTheFilesOfTheChosenType) {
  CFileDialog chooser(TRUE, "*.ics", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  then([&] {
    HWND w = GetActiveWindow();
    EXPECT_TRUE(IsFileChooserWindow(w));
    EXPECT_EQ(GetWindowText(w), "Open");
    EXPECT_EQ(GetWindowText(GetDlgItem(w, kFolderPathId)), dir.path());
    // The parent entry ".." comes before the folders' names, so "sub" is row 1; later tests rely
    // on that index.
    EXPECT_EQ(list_items(GetDlgItem(w, kFolderListId)), (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(list_items(GetDlgItem(w, kFileListId)), (std::vector<std::string>{"a.ics", "B.ICS"}))
        << "the type's pattern ignores case; hidden files are not shown";
    EXPECT_EQ(GetWindowText(GetDlgItem(w, kFileTypeComboId)), "Reporting Assistant Report Files (*.ics)");
    EXPECT_EQ(GetFocus(), GetDlgItem(w, kFileNameEditId));
  });
  cancel();
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  // After a cancel the path stays empty, so a caller can't mistake an earlier or half-typed name
  // for a choice.
  EXPECT_EQ(chooser.GetPathName(), "");
}

TEST_F(FileDialogTest, ATypedNameIsTakenInTheCurrentFolderWithTheDefaultExtension) {
  struct Case {
    BOOL open;
    std::vector<std::string> typed;  // one answer after the other
    std::string chosen;              // relative to the scratch folder
  };
  // "a" has no extension and becomes "a.ics", while "c.tra" keeps its own although the type shown
  // is "*.ics". With {"sub", "d"} the first answer only opens the folder, and the second is then
  // taken there as "sub/d.ics". The default extension is passed as "*.ics", and its "*." must not
  // end up in the name.
  const Case cases[] = {
      {TRUE, {"a"}, "a.ics"},
      {TRUE, {"c.tra"}, "c.tra"},
      {TRUE, {"sub", "d"}, "sub/d.ics"},
      {TRUE, {"sub/../B.ICS"}, "B.ICS"},
      {FALSE, {"new"}, "new.ics"},
      {FALSE, {"a.ics"}, "a.ics"},  // no overwrite flag: no question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.back());
    CFileDialog chooser(c.open, "*.ics", nullptr, OFN_HIDEREADONLY, kReportFilter);
    chooser.m_ofn.lpstrInitialDir = dir.path();
    for (const std::string& t : c.typed) answer(t);
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(chooser.GetPathName(), dir.file(c.chosen));
    // An answer left in the queue would mean the chooser closed too early, for instance by taking
    // "sub" as the chosen file.
    EXPECT_TRUE(all_actions_done());
  }
}

// No initial folder is set, as an absolute path needs none. The name has two dots to show that
// only the last one starts the extension: the title is "report.final" and the extension "txt",
// without its dot.
TEST_F(FileDialogTest, AnAbsolutePathAndTheNamesOfTheChosenFile) {
  CFileDialog chooser(FALSE, "txt");
  answer(dir.file("sub/report.final.txt"));
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(chooser.GetPathName(), dir.file("sub/report.final.txt"));
  EXPECT_EQ(chooser.GetFileName(), "report.final.txt");
  EXPECT_EQ(chooser.GetFileExt(), "txt");
  EXPECT_EQ(chooser.GetFileTitle(), "report.final");
  EXPECT_EQ(chooser.GetFolderPath(), dir.file("sub"));
}

// The same name is given twice: No must return to the chooser with nothing chosen, and only Yes
// may end it. The question names "a.ics" although "a" was typed, so the extension is added before
// the file is looked for.
TEST_F(FileDialogTest, SavingOverAFileAsksFirstWhenTheFlagSaysSo) {
  CFileDialog chooser(FALSE, "*.ics", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  MessageBoxInfo asked;
  answer("a");
  then([&] {
    // An ASSERT inside a lambda leaves only that lambda. Here it keeps the null pointer from being
    // read, but DoModal and the later actions still go on.
    ASSERT_NE(message_box(), nullptr);
    // Copied while the box is up, because message_box() looks only at the active window and the
    // checks come after DoModal.
    asked = *message_box();
    answer_message_box(IDNO);
  });
  then([&] { EXPECT_TRUE(IsFileChooserWindow(GetActiveWindow())) << "No keeps the chooser open"; });
  answer("a");
  then([] { answer_message_box(IDYES); });
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(asked.text, "a.ics already exists.\nDo you want to replace it?");
  EXPECT_EQ(asked.caption, "Confirm Save As");
  // The type also carries bits for the icon and the default button; the mask leaves just the set
  // of buttons.
  EXPECT_EQ(asked.type & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(chooser.GetPathName(), dir.file("a.ics"));
}

// The extension is given here without "*." and still completes the name, as the text of the
// refusal shows. Closing that message leads back to the chooser, so the test needs a cancel of its
// own to finish.
TEST_F(FileDialogTest, AnOpenThatNeedsAnExistingFileRefusesAMissingOne) {
  CFileDialog chooser(TRUE, "ics", nullptr, OFN_FILEMUSTEXIST, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  std::string told;
  answer("missing");
  then([&] {
    ASSERT_NE(message_box(), nullptr);
    told = message_box()->text;
    answer_message_box(IDOK);
  });
  cancel();
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_EQ(told, "missing.ics\nFile not found.\nCheck the file name and try again.");
}

TEST_F(FileDialogTest, AWildcardFiltersTheFilesAndDoubleClicksOpenAndTake) {
  CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  answer("*.tra");
  then([] {
    // The typed pattern takes the place of the type's "*.ics": a.ics and B.ICS are gone and c.tra
    // appears.
    EXPECT_EQ(list_items(item(kFileListId)), std::vector<std::string>{"c.tra"});
    HWND folders = item(kFolderListId);
    RECT r;
    SendMessage(folders, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));  // "sub"
    // The item's rectangle is in the list's client coordinates while the pointer works in screen
    // coordinates, so the point must be converted before the click. It lies a little inside the
    // left edge, halfway down the row.
    POINT p{r.left + 4, r.top + r.height() / 2};
    ClientToScreen(folders, &p);
    input::double_click(p);
  });
  then([&] {
    EXPECT_EQ(chooser.current_folder(), dir.file("sub"));
    EXPECT_EQ(list_items(item(kFileListId)), std::vector<std::string>{}) << "the typed pattern still filters";
    answer_with(AnswerFileChooser(GetActiveWindow(), "*.ics"));
  });
  then([] {
    // With "*.ics" typed, d.ics is the only file in "sub", so row 0 is the one to double-click.
    // That click takes the file and ends the chooser with no press of OK.
    HWND files = item(kFileListId);
    RECT r;
    SendMessage(files, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 4, r.top + r.height() / 2};
    ClientToScreen(files, &p);
    input::double_click(p);
  });
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(chooser.GetPathName(), dir.file("sub/d.ics"));
}

// The chooser starts in "sub" and climbs three levels: once by the button, twice by Backspace.
// Backspace goes up only from the folder list here, which is why that list is clicked first; the
// name box has the focus when a chooser opens.
TEST_F(FileDialogTest, TheParentButtonAndBackspaceGoUpWithTheFolderLeftSelected) {
  CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.file("sub");
  then([] { click_item(kParentFolderId); });
  then([&] {
    EXPECT_EQ(chooser.current_folder(), dir.path());
    EXPECT_EQ(SendMessage(item(kFolderListId), LB_GETCURSEL), 1) << "\"sub\", the folder left";
    click_item(kFolderListId);  // the first folder, "..", gets the click and the focus
  });
  then([] { press(VK_BACK); });
  then([&] {
    // parent_path() just cuts the last part off the text, so the chooser's folder must be written
    // the same way, with no trailing slash or "..".
    EXPECT_EQ(chooser.current_folder(), std::filesystem::path(dir.path()).parent_path().string());
    press(VK_BACK);
  });
  then([&] {
    EXPECT_EQ(chooser.current_folder(), std::filesystem::path(dir.path()).parent_path().parent_path().string());
    click_item(IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_TRUE(all_actions_done());
}

// The lists sort as every sorted list of the library does: by the locale's collation, "Ü" with
// "U" rather than after "x".
TEST_F(FileDialogTest, TheListsSortByCollation) {
  // The bytes C3 9C are "Ü" in UTF-8. The literal is split after them because a hex escape takes
  // every hex digit that follows, and the "be" of "ber" would become part of it.
  for (const char* name : {"x.ics", "\xc3\x9c" "ber.ics", "Urban.ics", "Zeta.ics"}) dir.write(name, "r");
  CFileDialog chooser(TRUE, "*.ics", nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  then([] {
    // "Ü" counts as "U", so the second letter decides and "b" puts it before "Urban". Plain byte
    // order would give B, Urban, Zeta, a, x and "Ü" last.
    EXPECT_EQ(list_items(item(kFileListId)),
              (std::vector<std::string>{"a.ics", "B.ICS", "\xc3\x9c" "ber.ics", "Urban.ics", "x.ics", "Zeta.ics"}));
    click_item(IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
}

// Ctrl+H shows the names that start with a dot, and hides them again.
TEST_F(FileDialogTest, CtrlHShowsTheHiddenFiles) {
  // A hidden folder beside the hidden file shows that one key press acts on both lists.
  std::filesystem::create_directory(dir.file(".config"));
  CFileDialog chooser(TRUE, "*.ics", nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  then([] {
    EXPECT_EQ(list_items(item(kFileListId)), (std::vector<std::string>{"a.ics", "B.ICS"}));
    press_with_ctrl('H');
  });
  then([] {
    // The type's pattern still applies to what is shown: .hidden.ics matches it, and c.tra stays
    // out.
    EXPECT_EQ(list_items(item(kFileListId)), (std::vector<std::string>{".hidden.ics", "a.ics", "B.ICS"}));
    EXPECT_EQ(list_items(item(kFolderListId)), (std::vector<std::string>{"..", ".config", "sub"}));
    press_with_ctrl('H');
  });
  then([] {
    EXPECT_EQ(list_items(item(kFileListId)), (std::vector<std::string>{"a.ics", "B.ICS"}));
    click_item(IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_TRUE(all_actions_done());
}

// An initial name that is a folder opens that folder with no name, however it is written.
TEST_F(FileDialogTest, AnInitialNameThatIsAFolderOpensIt) {
  // The first three names are relative and resolved against the initial folder, the last is
  // absolute. A trailing slash or "/." must neither reach the name box nor show up in the current
  // folder.
  for (const std::string& name : std::vector<std::string>{"sub", "sub/", "sub/.", dir.file("sub") + "/"}) {
    SCOPED_TRACE(name);
    CFileDialog chooser(TRUE, "*.ics", name.c_str(), OFN_HIDEREADONLY, kReportFilter);
    chooser.m_ofn.lpstrInitialDir = dir.path();
    then([&] {
      EXPECT_EQ(chooser.current_folder(), dir.file("sub"));
      EXPECT_EQ(GetWindowText(item(kFileNameEditId)), "");
      EXPECT_EQ(list_items(item(kFileListId)), std::vector<std::string>{"d.ics"});
      click_item(IDCANCEL);
    });
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
    EXPECT_TRUE(all_actions_done());
  }
  // A name of a file keeps its folder and its name.
  CFileDialog chooser(TRUE, "*.ics", "sub/d.ics", OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  then([&] {
    EXPECT_EQ(GetWindowText(item(kFileNameEditId)), "d.ics");
    click_item(IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
}

// A person makes the chooser larger: the lists grow (the files' the most), the name field widens,
// the buttons keep to the corner; a smaller size than it was made moves nothing.
TEST_F(FileDialogTest, TheChooserIsResizedAndItsListsGrow) {
  CFileDialog chooser(TRUE, "*.ics", nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  // Looks the control up in the active window at the moment of the call, so it works only inside
  // an action. The rectangles are in screen coordinates; they can be compared from one action to
  // the next because the resizing keeps the window's left and top.
  auto rect_of = [](int id) {
    RECT r{};
    GetWindowRect(item(id), &r);
    return r;
  };
  RECT files{}, folders{}, name{}, ok{};
  then([&] {
    HWND w = GetActiveWindow();
    EXPECT_TRUE(GetWindowLongPtr(w, GWL_STYLE) & WS_THICKFRAME);
    // Taken before the first resize, these are the sizes and places that the later actions measure
    // against.
    files = rect_of(kFileListId), folders = rect_of(kFolderListId), name = rect_of(kFileNameEditId), ok = rect_of(IDOK);
    RECT r{};
    GetWindowRect(w, &r);
    SetWindowPos(w, nullptr, r.left, r.top, r.width() + 300, r.height() + 120, SWP_NOZORDER);
  });
  then([&] {
    // The 300 units of extra width are shared out, 200 to the files and 100 to the folders, while
    // both lists get the full 120 of extra height. The name field has a row to itself and takes
    // all 300.
    EXPECT_EQ(rect_of(kFileListId).height(), files.height() + 120);
    EXPECT_EQ(rect_of(kFileListId).width(), files.width() + 200);
    EXPECT_EQ(rect_of(kFolderListId).width(), folders.width() + 100);
    EXPECT_EQ(rect_of(kFolderListId).height(), folders.height() + 120);
    EXPECT_EQ(rect_of(kFileNameEditId).width(), name.width() + 300);
    EXPECT_EQ(rect_of(kFileNameEditId).top, name.top + 120);
    EXPECT_EQ(rect_of(IDOK).left, ok.left + 300);
    EXPECT_EQ(rect_of(IDOK).top, ok.top + 120);
    HWND w = GetActiveWindow();
    RECT r{};
    GetWindowRect(w, &r);
    // The window is 300 by 120 larger by now, so this leaves it 200 narrower and 180 lower than it
    // was made. The controls must stop at their first layout instead of shrinking along.
    SetWindowPos(w, nullptr, r.left, r.top, r.width() - 500, r.height() - 300, SWP_NOZORDER);
  });
  then([&] {
    EXPECT_EQ(rect_of(kFileListId).height(), files.height());
    // Compares the distance between two controls, which holds wherever the window itself ends up.
    EXPECT_EQ(rect_of(IDOK).left - rect_of(kFileListId).left, ok.left - files.left);
    click_item(IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_TRUE(all_actions_done());
}

TEST_F(FileDialogTest, TypeAheadSelectsAFolderAndEnterOpensIt) {
  // "second" shares its first letter with "sub", so "s" alone would stop at row 1. Reaching row 2
  // shows that the typed letters are joined into one prefix.
  std::filesystem::create_directory(dir.file("second"));
  CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  then([] { press(VK_TAB, true); });  // from the name box to the files
  then([] { press(VK_TAB, true); });  // and the folders
  then([] { type("su"); });
  then([] {
    EXPECT_EQ(SendMessage(item(kFolderListId), LB_GETCURSEL), 2) << "\"..\", \"second\", \"sub\"";
    press(VK_RETURN);
  });
  then([&] {
    EXPECT_EQ(chooser.current_folder(), dir.file("sub"));
    EXPECT_EQ(list_items(item(kFileListId)), std::vector<std::string>{"d.ics"});
    // The focus is still in the folder list after Enter, so one Tab leads to the files.
    press(VK_TAB);  // the files
  });
  then([] { type("d"); });
  then([] {
    // Selecting a file by its letters also fills the name box, and that is the name Enter then
    // takes.
    EXPECT_EQ(GetWindowText(item(kFileNameEditId)), "d.ics");
    press(VK_RETURN);
  });
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(chooser.GetPathName(), dir.file("sub/d.ics"));
}

TEST_F(FileDialogTest, TheFolderTypedIntoThePathFieldOpensOrItsNearestParent) {
  CFileDialog chooser(FALSE, "ics", nullptr, OFN_HIDEREADONLY, kReportFilter);
  chooser.m_ofn.lpstrInitialDir = dir.path();
  // Queues four actions for one entry. The path is captured by value, since the parameter is gone
  // before any of them runs.
  auto type_path = [this](std::string path) {
    then([] { click_item(kFolderPathId); });
    // Home and then Shift+End select the whole text, so the typing replaces the old path instead
    // of adding to it.
    then([] { press(VK_HOME), press(VK_END, true); });
    then([path] { type(path); });
    then([] { press(VK_RETURN); });
  };
  type_path("sub");
  then([&] {
    EXPECT_EQ(chooser.current_folder(), dir.file("sub"));
    EXPECT_EQ(chooser.folder_note(), "");
  });
  type_path(dir.file("sub/none/more"));
  then([&] {
    // "sub" is the deepest part of the path that exists, so it opens and the note names just the
    // rest, "none/more". The focus stays in the field so that the path can be corrected at once.
    EXPECT_EQ(chooser.current_folder(), dir.file("sub"));
    EXPECT_EQ(GetWindowText(item(kFolderNoteId)),
              "\"none/more\" does not exist in this folder.");
    EXPECT_EQ(GetFocus(), item(kFolderPathId));
  });
  // A file's path in the path field is taken as the name box takes it.
  type_path(dir.file("a.ics"));
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(chooser.GetPathName(), dir.file("a.ics"));
}

TEST_F(FileDialogTest, AMissingFolderUnderTheRootOpensTheHomeDirectory) {
  const char* home = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. After that, home is used
  // only to tell whether the variable was set at all.
  const std::string saved = home ? home : "";
  setenv("HOME", dir.path().c_str(), 1);
  CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY);
  // The only existing parent of this path is "/", so the rule of the nearest parent gives way to
  // the home folder.
  chooser.m_ofn.lpstrInitialDir = "/no-such-folder-here/sub";
  then([&] {
    EXPECT_EQ(chooser.current_folder(), dir.path()) << "never the filesystem's root";
    EXPECT_EQ(chooser.folder_note(), "/no-such-folder-here/sub does not exist; this is the home folder.");
    EXPECT_EQ(item(kFileTypeComboId), nullptr) << "no filter, no type list";
    click_item(IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  // Restores the variable for the tests that follow in the same process. The checks above are
  // EXPECTs, which do not return, so a failed one still gets here.
  if (home) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
}

TEST(FileFilter, FilterTextsAndPatterns) {
  // Texts and patterns alternate between the bars, and the empty text at "||" ends the list, so
  // the pair after it is dropped and two filters remain. The space after the semicolon in "*.a;
  // *.b" is not part of the second pattern.
  const auto filters = ParseFileFilter("Reports (*.ics)|*.ics|Any (*.a;*.b)|*.a; *.b||ignored|*.x|");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "Reports (*.ics)");
  EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.ics"});
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.a", "*.b"}));
  EXPECT_EQ(ParseFileFilter("")[0].patterns, std::vector<std::string>{"*"}) << "no filter: every file";

  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // A pattern must cover the whole name, so "a.ics.bak" fails "*.ics", while "*" runs across dots
  // and lets "x.tar.gz" match "*.gz". "?" stands for exactly one character. "*.*" takes names
  // without a dot too, and an empty pattern does not match "a".
  const Case cases[] = {
      {"ExecSum.ICS", "*.ics", true}, {"a.ics.bak", "*.ics", false}, {"a.tra", "*.ics", false},
      {"noext", "*.*", true},        {"abc", "a?c", true},          {"abcd", "a?c", false},
      {"x.tar.gz", "*.gz", true},    {"", "*", true},               {"a", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace tvx::testing

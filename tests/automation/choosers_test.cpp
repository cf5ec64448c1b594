// The file and printer choosers answered by scripts (`file`, `print`): the script's answer goes
// in as a person's clicks and typing, so the chooser returns what it would return to a person
// (the path, the printer device context), and the files the library writes are traced.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/dialog.h"
#include "platform/afx/file.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/print_dialog.h"
#include "platform/present/headless/headless_presenter.h"
#include "common/file_io.h"
#include "support/scratch_dir.h"
#include "support/script_session.h"
#include "tvx/datafile.h"
#include "tvx/profile.h"
#include "tvx/util.h"

namespace tvx {
namespace {

using testing::ScratchDir;
using testing::ScriptSession;

// Answers the file and printer choosers from scripts and checks what the calling dialog gets back,
// what lands on disk and what the trace records. A script clicks a button of TemplatesDialog,
// whose handler runs a chooser and blocks in DoModal until the next script line answers it; the
// handler then stores the outcome in a public member and writes or prints. Tests end the session
// first and then read the dialog, the scratch folder and the trace. The last two tests check how
// written files are traced, including writes made without a chooser.
constexpr const char* kTemplateFilter = "Reporting Assistant Template Files (*.tra)|*.tra|";
constexpr const char* kSavedText = "Summary|Total Installed Cost\r\n";
// The scripts give these ids as plain numbers, as in "click 1001", so a change here has to be made
// in the scripts too.
constexpr int kOpenButton = 1001, kSaveButton = 1002, kPrintButton = 1003;

// What a chooser gave the dialog that ran it.
struct Chosen {
  INT_PTR result = 0;  // 0: the chooser never ran
  std::string path;    // GetPathName, or the printer's name
};

// A dialog as the suite writes one: buttons that open a template, save one under a new name (the
// text written through CFile) and print a page, each through the class library's chooser.
class TemplatesDialog : public CDialog {
 public:
  explicit TemplatesDialog(std::string folder) : folder_(std::move(folder)) {
    DialogTemplate t;
    t.caption = "Templates";
    t.cx = 200;
    t.cy = 60;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.items = {
        MakeControl(ControlKind::push_button, kOpenButton, "&Open...", 7, 7, 50, 14, WS_TABSTOP),
        MakeControl(ControlKind::push_button, kSaveButton, "Save &As...", 62, 7, 50, 14, WS_TABSTOP),
        MakeControl(ControlKind::push_button, kPrintButton, "&Print...", 117, 7, 50, 14, WS_TABSTOP),
        MakeControl(ControlKind::default_push_button, IDOK, "OK", 88, 40, 50, 14, WS_TABSTOP),
        MakeControl(ControlKind::push_button, IDCANCEL, "Cancel", 143, 40, 50, 14, WS_TABSTOP),
    };
    InitModalIndirect(t);
  }

  // Public and kept in the dialog object, so a test can read them after DoModal has returned and
  // the window is gone.
  Chosen opened, saved, printed;

  const MessageMap* GetMessageMap() const override {
    // Static, so the map is built once and shared by all instances. The base map is passed along
    // because OK and Cancel have no entries here.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Command<&TemplatesDialog::OnOpen>(kOpenButton),
        Command<&TemplatesDialog::OnSaveAs>(kSaveButton),
        Command<&TemplatesDialog::OnPrint>(kPrintButton),
    });
    return &map;
  }

 private:
  void OnOpen() {
    // OFN_FILEMUSTEXIST makes the chooser refuse a missing file with a message and stay up. "tra"
    // is the extension added to a bare name.
    CFileDialog chooser(TRUE, "tra", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kTemplateFilter, this);
    // A name typed without a folder is looked up here: "a" becomes a.tra in the scratch folder.
    chooser.m_ofn.lpstrInitialDir = folder_;
    opened.result = chooser.DoModal();
    opened.path = chooser.GetPathName();
  }

  void OnSaveAs() {
    // The name box starts with "Untitled", so an answer has to replace that text.
    // OFN_OVERWRITEPROMPT brings the question whether to replace a file that exists; answering No
    // returns to the chooser.
    CFileDialog chooser(FALSE, "tra", "Untitled", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTemplateFilter, this);
    chooser.m_ofn.lpstrInitialDir = folder_;
    saved.result = chooser.DoModal();
    saved.path = chooser.GetPathName();
    // After a cancel nothing may be created, since the tests check that the trace has no
    // file_write record.
    if (saved.result != IDOK) return;
    // modeCreate empties a file that exists, so the old text of a.tra is gone after the question
    // is answered Yes.
    CFile file(saved.path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // The length leaves out the terminating zero, so the file holds exactly kSavedText.
    file.Write(kSavedText, static_cast<UINT>(std::string_view(kSavedText).size()));
    file.Close();
  }

  void OnPrint() {
    CPrintDialog chooser(FALSE, PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE, this);
    printed.result = chooser.DoModal();
    if (printed.result != IDOK) return;
    // This is the printer's name, not a file: for a PDF it reads "Print to PDF file", and the path
    // appears in the trace alone.
    printed.path = chooser.GetDeviceName();
    CDC dc;
    if (!dc.Attach(chooser.GetPrinterDC())) return;
    dc.m_bPrinting = TRUE;
    DOCINFO info;
    info.lpszDocName = "Templates";
    // StartDoc gives 0 or less on failure, and then no page may be started.
    if (dc.StartDoc(&info) <= 0) return;
    // One StartPage and EndPage pair makes the single page that the PDF test counts. EndDoc has to
    // follow to complete the document.
    dc.StartPage();
    dc.TextOut(100, 100, "Reporting Assistant Templates");
    dc.EndPage();
    dc.EndDoc();
  }

  std::string folder_;
};

// The scripts name the scratch folder as DIR.
std::string with_folder(std::string script, const std::string& folder) {
  // The search goes on behind the inserted folder, so a folder whose own path contains "DIR" is
  // not replaced again, which could go on without end.
  for (std::size_t at = script.find("DIR"); at != std::string::npos; at = script.find("DIR", at + folder.size()))
    script.replace(at, 3, folder);
  return script;
}

// Looks for the fragment in the raw JSON line, so quotes and line breaks must be written the way
// the trace escapes them.
bool has_event(const ScriptSession& s, std::string_view kind, const std::string& fragment) {
  for (const std::string& line : s.events(kind))
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

// The kinds of the trace's records that name the path, in trace order.
std::vector<std::string> records_of_path(const ScriptSession& s, const std::string& path) {
  std::vector<std::string> kinds;
  // The closing quote belongs to the search text, so a longer path that starts the same way does
  // not match.
  const std::string member = "\"path\":\"" + path + "\"";
  for (const std::string& line : s.trace()) {
    if (line.find(member) == std::string::npos) continue;
    // Relies on the event being the first member. In {"event":"file_write" the first colon is at
    // index 8; adding 2 skips it and the opening quote, so the kind is read from index 10 up to
    // the next quote.
    const std::size_t start = line.find(':') + 2;
    kinds.push_back(line.substr(start, line.find('"', start) - start));
  }
  return kinds;
}

class Choosers : public ::testing::Test {
 protected:
  // Each test gets a presenter of its own.
  void SetUp() override { set_presenter(std::make_unique<HeadlessPresenter>()); }
  void TearDown() override {
    // Windows left by a failed test are destroyed first, then the messages still queued are
    // handled, and the temporary window objects are dropped last.
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
    PumpPendingMessages();
    CWnd::DeleteTempMap();
  }
};

TEST_F(Choosers, AFileAnswerIsTheTypedPathAsTheChooserTakesIt) {
  enum Which { open, save };
  struct Case {
    const char* script;
    Which which;
    INT_PTR result;
    const char* path;   // what GetPathName gives, DIR standing for the scratch folder
    const char* asked;  // the message box's text as the trace has it, "" for none
  };
  const Case cases[] = {
      {"click 1001\nfile \"DIR/a.tra\"\nclick 1", open, IDOK, "DIR/a.tra", ""},
      // A bare name is taken in the folder shown, with the default extension.
      {"click 1001\nfile \"a\"\nclick 1", open, IDOK, "DIR/a.tra", ""},
      {"click 1001\nfile \"DIR/sub/../a.tra\"\nclick 1", open, IDOK, "DIR/a.tra", ""},
      {"click 1001\nfile cancel\nclick 1", open, IDCANCEL, "", ""},
      {"click 1001\nfile \"DIR/missing.tra\"\nmsgbox OK\nfile cancel\nclick 1", open, IDCANCEL, "",
       R"("missing.tra\nFile not found.\nCheck the file name and try again.")"},
      // The name box held "Untitled": the answer replaces it.
      {"click 1002\nfile \"DIR/new\"\nclick 1", save, IDOK, "DIR/new.tra", ""},
      {"click 1002\nfile \"DIR/caf\\xC3\\xA9\"\nclick 1", save, IDOK, "DIR/caf\xC3\xA9.tra", ""},
      {"click 1002\nfile \"DIR/a.tra\"\nmsgbox Yes\nclick 1", save, IDOK, "DIR/a.tra",
       R"("text":"a.tra already exists.\nDo you want to replace it?","caption":"Confirm Save As")"},
      {"click 1002\nfile \"DIR/a.tra\"\nmsgbox No\nfile \"DIR/b.tra\"\nclick 1", save, IDOK, "DIR/b.tra",
       R"("a.tra already exists.\nDo you want to replace it?")"},
      {"click 1002\nfile cancel\nclick 1", save, IDCANCEL, "", ""},
  };
  // Each case gets a fresh folder, because the save cases replace a.tra or add files. The "sub"
  // folder exists so that "DIR/sub/../a.tra" names a real place and can be reduced to DIR/a.tra.
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("a.tra", "old");
    std::filesystem::create_directory(dir.file("sub"));
    const std::string script = with_folder(c.script, dir.path());
    SCOPED_TRACE(script);
    ScriptSession s(script);
    TemplatesDialog dialog(dir.path());
    // The last line of each script clicks OK on the dialog itself, so this is IDOK even where the
    // chooser was cancelled.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    const Chosen& chosen = c.which == open ? dialog.opened : dialog.saved;
    const std::string path = with_folder(c.path, dir.path());
    EXPECT_EQ(chosen.result, c.result);
    EXPECT_EQ(chosen.path, path);
    // The expected texts are raw strings: their \n is a backslash and an n, as the trace writes a
    // line break.
    if (*c.asked) EXPECT_TRUE(has_event(s, "msgbox", c.asked));
    else EXPECT_TRUE(s.events("msgbox").empty());
    if (c.which == save && c.result == IDOK) {
      EXPECT_EQ(ScratchDir::read(path), kSavedText);
      // One record for the path, even though the chooser and CFile both dealt with it.
      EXPECT_EQ(records_of_path(s, path), std::vector<std::string>{"file_write"});
      EXPECT_TRUE(has_event(s, "file_write", R"("path":")" + path + R"(","written":true})"));
    }
    if (c.result == IDCANCEL) EXPECT_TRUE(s.events("file_write").empty());
    EXPECT_TRUE(GetTopLevelWindows().empty());
  }
}

TEST_F(Choosers, AnAnswerForAChooserThatIsNotUpIsAnErrorOfItsLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"file \"DIR/a.tra\"", "line 1: file: no file chooser is up; window \"Templates\" is waiting"},
      {"file cancel", "line 1: file: no file chooser is up; window \"Templates\" is waiting"},
      {"print cancel", "line 1: print: no printer chooser is up; window \"Templates\" is waiting"},
      {"click 1003\nfile \"DIR/a.tra\"", "line 2: file: no file chooser is up; window \"Print\" is waiting"},
      {"click 1001\nprint \"pdf:DIR/out.pdf\"", "line 2: print: no printer chooser is up; window \"Open\" is waiting"},
      {"click 1003\nprint \"Basement\"", "line 2: print: the printer chooser has no destination \"Basement\""},
      // The overwrite question waits, not the chooser behind it.
      {"click 1002\nfile \"DIR/a.tra\"\nfile \"DIR/b.tra\"",
       "line 3: file: no file chooser is up; message box \"Confirm Save As\": \"a.tra already exists.\nDo you "
       "want to replace it?\" is waiting"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("a.tra", "old");
    const std::string script = with_folder(c.script, dir.path());
    SCOPED_TRACE(script);
    ScriptSession s(script);
    TemplatesDialog dialog(dir.path());
    // The result is not checked, because a script that fails closes the dialog before OK is
    // clicked. What counts is the error reported by end().
    dialog.DoModal();
    EXPECT_EQ(s.end(), 1);
    // The number is the script line that failed, counted from 1. Unlike the trace, this message
    // holds real line breaks.
    EXPECT_EQ(ScriptSession::last_error(), c.error);
    // In the overwrite case the question was never answered, so a.tra must still have its old
    // text.
    EXPECT_EQ(ScratchDir::read(dir.file("a.tra")), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.tra")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf")));
    EXPECT_TRUE(GetTopLevelWindows().empty()) << "every window left waiting is closed";
  }
}

TEST_F(Choosers, PrintingToAPdfFileWritesItThroughThePrinterDeviceContext) {
  ScratchDir dir;
  const std::string pdf = dir.file("out.pdf");
  // The "pdf:" prefix picks the PDF destination and names the file in one answer, so no file
  // chooser follows.
  ScriptSession s(with_folder("click 1003\ndialog \"Print\"\nprint \"pdf:DIR/out.pdf\"\nclick 1", dir.path()));
  TemplatesDialog dialog(dir.path());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(dialog.printed.result, IDOK);
  EXPECT_EQ(dialog.printed.path, "Print to PDF file");

  const std::string bytes = ScratchDir::read(pdf);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // [^>]* keeps the match within one PDF dictionary, and the \b after the 1 keeps a count such as
  // 10 from passing.
  EXPECT_TRUE(std::regex_search(bytes, std::regex(R"(/Type\s*/Pages\b[^>]*/Count\s+1\b)")))
      << "the document's page tree holds the one page";
  // Printing leaves two records: this one for the print job with its page count, and a file_write
  // for the PDF it produced.
  EXPECT_TRUE(has_event(s, "print", R"({"event":"print","destination":"Print to PDF file","file":")" + pdf +
                                        R"(","pages":1,"completed":true})"));
  EXPECT_TRUE(has_event(s, "file_write", R"({"event":"file_write","path":")" + pdf + R"(","written":true})"));
}

TEST_F(Choosers, PrintCancelGivesCancelAndNoFile) {
  ScratchDir dir;
  ScriptSession s("click 1003\nprint cancel\nclick 1");
  TemplatesDialog dialog(dir.path());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(dialog.printed.result, IDCANCEL);
  // The folder started empty, so any file left here would come from the cancelled print.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(s.events("print").empty());
  EXPECT_TRUE(s.events("file_write").empty());
}

TEST_F(Choosers, EachFileTheLibraryWritesIsTracedOnce) {
  ScratchDir dir;
  // Sends the profile write below into the scratch folder. It is unset at the end of the test so
  // that later tests do not use a file in a folder that is gone.
  setenv("TVX_PROFILE", dir.file("profile.ini").c_str(), 1);
  const std::string source = dir.write("source.obi", "[Area]\nPAD=Pad\n");
  struct Case {
    const char* what;
    std::string path;
    std::function<void()> write;
    std::string record;  // the one record that names the path
  };
  // The folder is not created, so the write fails. It must still be traced, with "written":false.
  const std::string missing_folder = dir.file("no-such-folder/x.tra");
  // The lambdas refer to dir, source and missing_folder by reference, so these must outlive the
  // loop below. The order matters too: source is copied before the catalogue update changes it.
  const Case cases[] = {
      {"a replaced file", dir.file("t.tra"), [&] { files::replace_file(dir.file("t.tra"), "x"); },
       R"({"event":"file_write","path":")" + dir.file("t.tra") + R"(","written":true})"},
      {"a write that fails", missing_folder, [&] { files::replace_file(missing_folder, "x"); },
       R"({"event":"file_write","path":")" + missing_folder + R"(","written":false})"},
      {"a copy", dir.file("copy.obi"), [&] { dir_copy_file(source.c_str(), dir.file("copy.obi").c_str()); },
       R"({"event":"file_write","path":")" + dir.file("copy.obi") + R"(","written":true})"},
      {"a catalogue update", source, [&] { ascob_update_slot_value(source.c_str(), "Area", "WATER", "Water"); },
       R"({"event":"file_write","path":")" + source + R"(","written":true})"},
      // The profile and the data file have records of their own.
      {"the profile", dir.file("profile.ini"), [] { profile::write("TARVEL Help", "HelpDrive", "D:"); },
       R"({"event":"profile_write","path":")" + dir.file("profile.ini") +
           R"(","section":"TARVEL Help","key":"HelpDrive","value":"D:","written":true})"},
      {"the data file", dir.file("plant.dat"), [&] { _tv_ld_20(dir.file("plant.dat").c_str(), "Areas", ""); },
       R"({"event":"file_write","path":")" + dir.file("plant.dat") + R"(","sections":["Areas"],"written":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script is empty because no window comes up; the session is there to collect the trace. A
    // new one for each case keeps the records of one write apart from the next.
    ScriptSession s("");
    c.write();
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    std::vector<std::string> naming;  // one record, not one per layer the write went through
    for (const std::string& line : s.trace())
      if (line.find(R"("path":")" + c.path + "\"") != std::string::npos) naming.push_back(line);
    // Comparing whole vectors catches a missing record, a second one and a wrong member in a
    // single check.
    EXPECT_EQ(naming, std::vector<std::string>{c.record});
  }
  unsetenv("TVX_PROFILE");
}

TEST_F(Choosers, ASnapshotIsTracedAsAFileWriteAndTheTraceFileIsNot) {
  ScratchDir dir;
  const std::string trace = dir.file("trace.jsonl");
  const std::string png = dir.file("templates.png");
  // Set before the session starts, so its records go to the file as well. It is switched off again
  // before the file is read.
  ASSERT_EQ(tvx_auto_set_trace_file(trace.c_str()), 0);
  {
    ScriptSession s(with_folder("snapshot \"DIR/templates.png\"\nclick 1", dir.path()));
    TemplatesDialog dialog(dir.path());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_EQ(records_of_path(s, png), std::vector<std::string>{"file_write"});
  }
  ASSERT_EQ(tvx_auto_set_trace_file(nullptr), 0);
  // A PNG file starts with a byte that is not a letter, followed by "PNG", so the comparison
  // starts at index 1.
  EXPECT_EQ(ScratchDir::read(png).substr(1, 3), "PNG");
  const std::string written = ScratchDir::read(trace);
  EXPECT_NE(written.find(R"({"event":"file_write","path":")" + png + R"(","written":true})"), std::string::npos);
  EXPECT_EQ(written.find("trace.jsonl"), std::string::npos) << "the trace does not record itself";
}

}  // namespace
}  // namespace tvx

// The command-line host: one export called through the shared library, one JSON object out, and
// an exit status that tells success, a script error and a usage error apart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// What one run left behind. The status stays -1 when the shell could not be started or did not end
// by exiting, so it can never be taken for one of the expected codes 0 to 3.
struct Outcome {
  std::string out;
  int status = -1;
};

// Wraps an argument in single quotes, inside which the shell takes JSON brackets, double quotes,
// backslashes and line breaks literally. A single quote cannot stand inside them, so it closes the
// quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted_arg(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// environment: assignments put before the command ("TVX_DEBUG=1"); with_stderr: the standard
// error is read as well, after the standard output.
Outcome tvxdlg(const std::vector<std::string>& args, const std::string& environment = "", bool with_stderr = false) {
  // The environment text goes in unquoted, because the shell has to read it as assignments, or as
  // an env command with its own options. A value with a space in it would be split, unlike the
  // arguments, which are quoted one by one.
  std::string command = environment + (environment.empty() ? "" : " ") + TVX_BINARY_DIR "/tvxdlg";
  for (const std::string& a : args) command += " " + quoted_arg(a);
  // popen reads only the standard output. The standard error is either joined to the same pipe or
  // dropped, so tests that compare the whole output are not disturbed by messages.
  command += with_stderr ? " 2>&1" : " 2>/dev/null";
  Outcome r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it. pclose gives a wait status, not an exit code: exit 2 has to be taken out
  // with WEXITSTATUS.
  int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class Tvxdlg : public ::testing::Test {
 protected:
  // Every call writes the same file name, so one test can hold only one script at a time: run
  // tvxdlg with a script before writing the next. What comes back is passed on as the path after
  // --script.
  std::string script(const std::string& text) { return dir_.write("script.txt", text); }
  tvx::testing::ScratchDir dir_;
};

TEST_F(Tvxdlg, CallsAnExportAgainstAScript) {
  struct Case {
    const char* script;
    const char* out;
    int status;
  };
  const Case cases[] = {
      {"dialog \"Delete\"\nclick 1044\n", R"({"export":"tvx_dlgs_confirm","result":1,"outputs":{},"error":null})", 0},
      {"key Esc\n", R"({"export":"tvx_dlgs_confirm","result":0,"outputs":{},"error":null})", 0},
      {"dialog \"Wrong\"\n",
       R"({"export":"tvx_dlgs_confirm","result":0,"outputs":{},"error":"line 1: expected window \"Wrong\", but window \"Delete\" is waiting"})",
       1},
      {"click 1044\nbogus\n", R"({"export":"tvx_dlgs_confirm","result":null,"outputs":{},"error":"line 2: unknown action bogus"})", 1},
  };
  for (const Case& c : cases) {
    Outcome r = tvxdlg({"tvx_dlgs_confirm", "caption=Delete", "message=Delete the file?", "--script", script(c.script)});
    // The whole output is compared, so anything printed beside the single JSON line fails the
    // case. Script errors must therefore be inside the object and not only on the standard error.
    EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.script;
    EXPECT_EQ(r.status, c.status) << c.script;
  }
}

TEST_F(Tvxdlg, OutputsComeBackAsJson) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  // Both arguments are read from the command line and printed again under outputs. Context 0 turns
  // command 1 into 11, while context 5 leaves both values as they were given. The result is null
  // here without any error.
  const Case cases[] = {
      {{"tvx_dlgs_help_context_get_data", "context=0", "command=1"},
       R"({"export":"tvx_dlgs_help_context_get_data","result":null,"outputs":{"context":0,"command":11},"error":null})"},
      {{"tvx_dlgs_help_context_get_data", "context=5", "command=1"},
       R"({"export":"tvx_dlgs_help_context_get_data","result":null,"outputs":{"context":5,"command":1},"error":null})"},
  };
  for (const Case& c : cases) {
    Outcome r = tvxdlg(c.args);
    EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.args[0];
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(Tvxdlg, SettingsAndTraceFilesAndAHostOwner) {
  std::string settings = dir_.write("settings.ini", "[install]\nHelpDir = /opt/suite/help\n");
  std::string trace = dir_.file("trace.jsonl");
  Outcome r = tvxdlg({"tvx_dlgs_help_context_app", "caption=Any", "--settings", settings, "--trace", trace});
  EXPECT_EQ(r.out, R"({"export":"tvx_dlgs_help_context_app","result":1,"outputs":{},"error":null})"
                   "\n");
  EXPECT_EQ(r.status, 0);
  // The location is put together from the HelpDir setting: /opt/suite/help becomes a file URL with
  // the page name and context 0 after it.
  EXPECT_NE(tvx::testing::ScratchDir::read(trace).find(R"({"event":"help","location":"file:///opt/suite/help/Tarvel_CSH.htm#0"})"),
            std::string::npos)
      << tvx::testing::ScratchDir::read(trace);

  // The owner is a host window, so the modal dialog has to disable it: that is the WM_ENABLE with
  // wparam 0 looked for below. No caption is passed, which is why the window event carries an
  // empty one. The status is 0 whichever button answers.
  r = tvxdlg({"tvx_dlgs_confirm", "owner=host", "--script", script("click 1045\n"), "--trace", trace});
  EXPECT_EQ(r.status, 0) << r.out;
  std::string t = tvx::testing::ScratchDir::read(trace);
  EXPECT_NE(t.find(R"("name":"WM_ENABLE","wparam":0)"), std::string::npos) << t;
  EXPECT_NE(t.find(R"({"event":"window","caption":"","template":119)"), std::string::npos) << t;
}

TEST_F(Tvxdlg, UsageErrorsExitWithTwo) {
  // One mistake for each case: an unknown export, an unknown argument, an argument without a
  // value, one given twice, a number that is not one, a value for an output argument, an option
  // without its value, an unknown option, and a script file that does not exist.
  const std::vector<std::vector<std::string>> cases = {
      {"tvx_dlgs_no_such_export"},
      {"tvx_dlgs_confirm", "bogus=1"},
      {"tvx_dlgs_confirm", "caption"},
      {"tvx_dlgs_confirm", "caption=a", "caption=b"},
      {"tvx_dlgs_help_context_get_data", "context=x"},
      {"tvx_dlgs_GetVisibleProgramName", "name=x"},
      {"tvx_dlgs_confirm", "--script"},
      {"tvx_dlgs_confirm", "--frobnicate"},
      {"tvx_dlgs_confirm", "--script", "/nonexistent/script.txt"},
  };
  for (const auto& args : cases) {
    Outcome r = tvxdlg(args);
    EXPECT_EQ(r.status, 2) << args.back();
    // Even a usage error prints the JSON object, with a null result, so a program that parses the
    // output need not treat status 2 separately.
    EXPECT_NE(r.out.find(R"("result":null,"outputs":{},"error":")"), std::string::npos) << r.out;
  }
  EXPECT_EQ(tvxdlg({}).status, 2);
}

TEST_F(Tvxdlg, ListsExportsAndTheirArguments) {
  Outcome list = tvxdlg({"list"});
  EXPECT_EQ(list.status, 0);
  // The line break directly after the last argument also proves that this export carries no mark.
  EXPECT_NE(list.out.find("tvx_dlgs_confirm owner caption message\n"), std::string::npos) << list.out;
  Outcome help = tvxdlg({"help", "tvx_dlgs_GetVisibleProgramName"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("name         out text       the visible program name (128 bytes)"), std::string::npos) << help.out;
  EXPECT_EQ(tvxdlg({"help", "tvx_dlgs_nothing"}).status, 2);
}

// Every export of the interface header, in its order; those the library does not export (the
// symbol list the library is checked against) are marked.
TEST_F(Tvxdlg, ListsEveryExportOfTheInterfaceMarkingThoseTheLibraryLacks) {
  std::ifstream header(TVX_SOURCE_DIR "/include/tvxdlg32.h");
  std::stringstream text;
  text << header.rdbuf();
  // Kept in a named string because the regex iterators point into it; iterating over a temporary
  // would leave them dangling.
  const std::string h = text.str();
  std::vector<std::string> interface;
  // Takes the last identifier before the first opening parenthesis after TVX_API, so a return type
  // is skipped: "TVX_API int f(" gives f. Excluding the semicolon keeps a match from running on
  // into the next declaration, while line breaks inside one are allowed.
  const std::regex declaration(R"(TVX_API[^(;]*?\b([A-Za-z_][A-Za-z_0-9]*)\s*\()");
  for (auto it = std::sregex_iterator(h.begin(), h.end(), declaration); it != std::sregex_iterator(); ++it)
    interface.push_back((*it)[1]);
  // Stops here if the header could not be read or the pattern no longer fits, instead of comparing
  // against a short list. An export added to or removed from the header needs this number changed
  // as well.
  ASSERT_EQ(interface.size(), 43u);
  std::ifstream symbols_file(TVX_SOURCE_DIR "/tests/frame/exported_symbols.txt");
  std::set<std::string> exported;
  for (std::string line; std::getline(symbols_file, line);)
    if (!line.empty() && line[0] != '#') exported.insert(line);

  Outcome list = tvxdlg({"list"});
  EXPECT_EQ(list.status, 0);
  std::istringstream lines(list.out);
  std::vector<std::string> listed;
  for (std::string line; std::getline(lines, line);) {
    // A line without a space is taken whole, since find then gives npos and substr runs to the
    // end.
    const std::string name = line.substr(0, line.find(' '));
    listed.push_back(name);
    const bool marked = line.find("(not in this library)") != std::string::npos;
    // Checked both ways: a mark on an export the library has fails just as a missing mark on one
    // it lacks.
    EXPECT_EQ(marked, !exported.count(name)) << line;
  }
  // Comparing the vectors also catches a wrong order, a duplicate and a name left out.
  EXPECT_EQ(listed, interface);
  EXPECT_NE(list.out.find("FilterDllMsg   (hosts only: tvxdlg cannot call it)\n"), std::string::npos) << list.out;
}

// Values of the environment and the settings that cannot be used are told once, on the standard
// error, and the call goes on with the default.
TEST_F(Tvxdlg, UnusableValuesAreReportedOnceAndTheDefaultUsed) {
  const std::string yes = script("dialog \"Delete\"\nclick 1044\n");
  // Three unusable values in one file, so three separate messages are expected. The desktop 10x10
  // has the right form but lies below the minimum of 64.
  const std::string settings = dir_.write("settings.ini", "[display]\nscale = big\ndesktop = 10x10\n[text]\ncodepage = ebcdic\n");
  // The form is judged before the range: 0.25x is reported as not a number, although 0.25 would
  // also be too small. The last case has only usable values and expects no message.
  struct Case {
    std::string environment;
    std::vector<std::string> lines;
  } cases[] = {
      {"TVX_SCALE=9", {"libtvxdlg32: TVX_SCALE=9 is out of range 0.5 to 8; using 1"}},
      {"TVX_SCALE=0.25x", {"libtvxdlg32: TVX_SCALE=0.25x is not a number; using 1"}},
      {"TVX_CODEPAGE=klingon", {"libtvxdlg32: TVX_CODEPAGE=klingon is unknown (1252 or utf-8); using UTF-8"}},
      {"TVX_DESKTOP=640x", {"libtvxdlg32: TVX_DESKTOP=640x is not WIDTHxHEIGHT (64 to 65535 each); using 1280x1024"}},
      {"TVX_SETTINGS=" + settings,
       {"libtvxdlg32: setting [display] scale=big is not a number; using 1",
        "libtvxdlg32: setting [display] desktop=10x10 is not WIDTHxHEIGHT (64 to 65535 each); using 1280x1024",
        "libtvxdlg32: setting [text] codepage=ebcdic is unknown (1252 or utf-8); using UTF-8"}},
      {"TVX_SCALE=2 TVX_CODEPAGE=windows-1252 TVX_DESKTOP=1920x1080", {}},
  };
  for (const Case& c : cases) {
    Outcome r = tvxdlg({"tvx_dlgs_confirm", "caption=Delete", "message=Sure?", "--script", yes}, c.environment, true);
    EXPECT_EQ(r.status, 0) << c.environment << "\n" << r.out;
    EXPECT_NE(r.out.find(R"("result":1)"), std::string::npos) << r.out;
    // Counts the prefix through the whole output. Together with the search for each expected line,
    // an equal count means that each message came exactly once and no other came with it.
    size_t reported = 0;
    for (size_t at = r.out.find("libtvxdlg32: "); at != std::string::npos; at = r.out.find("libtvxdlg32: ", at + 1))
      ++reported;
    EXPECT_EQ(reported, c.lines.size()) << c.environment << "\n" << r.out;
    for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << r.out;
  }
}

TEST_F(Tvxdlg, TheDebugLogTellsEachDialogsCreationEndAndResult) {
  const std::string yes = script("dialog \"Delete\"\nclick 1044\n");
  Outcome r = tvxdlg({"tvx_dlgs_confirm", "caption=Delete", "message=Sure?", "--script", yes}, "TVX_DEBUG=1", true);
  EXPECT_EQ(r.status, 0);
  // The handle, position and size differ from run to run, so only their form is checked. The
  // position may be negative.
  const std::regex created(R"(libtvxdlg32: dialog 119 "Delete" \(0x[0-9a-f]+\) created at -?\d+,-?\d+ \d+x\d+\n)");
  const std::regex ended(R"(libtvxdlg32: dialog 119 "Delete" \(0x[0-9a-f]+\) ended with 1\n)");
  const std::regex returns(R"(libtvxdlg32: dialog 119 "Delete" \(0x[0-9a-f]+\) returns 1\n)");
  EXPECT_TRUE(std::regex_search(r.out, created)) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, ended)) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, returns)) << r.out;
  // Without TVX_DEBUG nothing is written.
  Outcome quiet = tvxdlg({"tvx_dlgs_confirm", "caption=Delete", "message=Sure?", "--script", yes}, "", true);
  EXPECT_EQ(quiet.out.find("libtvxdlg32:"), std::string::npos) << quiet.out;
}

TEST_F(Tvxdlg, VersionNamesTheProgramAndTheLoadedLibrary) {
  Outcome v = tvxdlg({"--version"});
  EXPECT_EQ(v.status, 0);
  // rfind with start 0 can match only at the very beginning, so this is a prefix test. The
  // directory of the loaded library depends on the build and is left open between the two checks.
  EXPECT_EQ(v.out.rfind("tvxdlg 1.0.0\nlibtvxdlg32 1.0.0 (", 0), 0u) << v.out;
  EXPECT_NE(v.out.find("libtvxdlg32.so.1.0.0)\n"), std::string::npos) << v.out;
}

TEST_F(Tvxdlg, APasswordIsPrintedMasked) {
  std::string trace = dir_.file("trace.jsonl");
  // The script's \xC3\xBC are the two bytes of one UTF-8 letter. The typed text has 7 characters
  // in 8 bytes and the mask shows 7 stars, one for each character.
  Outcome r = tvxdlg({"tvx_dlgs_get_password", "--script", script("type 1107 \"h\\xC3\\xBCnter2\"\nkey Enter\n"),
                      "--trace", trace});
  EXPECT_EQ(r.out, R"({"export":"tvx_dlgs_get_password","result":1,"outputs":{"password":"*******"},"error":null})"
                   "\n");
  EXPECT_EQ(r.status, 0);
  // Looks for the plain ASCII tail only, because the letter before it could be written in the
  // trace as bytes or as an escape, and a search for the whole word might miss it.
  EXPECT_EQ(tvx::testing::ScratchDir::read(trace).find("nter2"), std::string::npos);
}

TEST_F(Tvxdlg, GalleryDrawsEveryDialogIntoTheDirectory) {
  const std::string pictures = dir_.file("gallery");
  Outcome r = tvxdlg({"gallery", pictures});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(pictures + "/119-confirm.png\n"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(pictures + "/119-confirm.png"));
  EXPECT_EQ(tvxdlg({"gallery"}).status, 2) << "a usage error without a directory";
}

TEST_F(Tvxdlg, ListsGoInAndComeOutAsJsonArrays) {
  struct Case {
    const char* items;
    const char* script;
    const char* out;
  };
  // Items count from 0. In the first case items 1 and 3 mark B and D, C is marked already, and the
  // three come back in list order. In the last case A is marked too, but button 2 cancels, so the
  // result is 0 and the selection stays empty.
  const Case cases[] = {
      // Texts, pairs and escapes; an item with value 1 starts marked.
      {R"(["A", ["B", 0], ["C", 1], "D\"q\u00e9\u20ac"])", "check 1190 item 1\ncheck 1190 item 3\nclick 1\n",
       R"({"export":"tvx_dlgs_show_list_merge","result":1,"outputs":{"selected":["B","C","D\"q\u00e9€"]},"error":null})"},
      {"[]", "click 1\n", R"({"export":"tvx_dlgs_show_list_merge","result":1,"outputs":{"selected":[]},"error":null})"},
      {R"([["A", 1]])", "click 2\n",
       R"({"export":"tvx_dlgs_show_list_merge","result":0,"outputs":{"selected":[]},"error":null})"},
  };
  for (const Case& c : cases) {
    // The script's first line expects the title "Merge Areas:P(S)", so each case also checks how
    // the two captions are put together.
    Outcome r = tvxdlg({"tvx_dlgs_show_list_merge", "caption1=P", "caption2=S", std::string("items=") + c.items,
                        "--script", script(std::string("dialog \"Merge Areas:P(S)\"\n") + c.script)});
    EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.items;
    EXPECT_EQ(r.status, 0) << c.items;
  }
  // The area passed as u-200 comes back as U-200, the spelling of the list's entry, and the typed
  // description loses its outer blanks.
  Outcome r = tvxdlg({"tvx_dlgs_drop_comp", "componentType=Pump", R"(areas=["U-100", "U-200"])", "areaName=u-200",
                      "--script", script("type 1143 \" Feed pump \"\nkey Enter\n")});
  EXPECT_EQ(r.out, R"({"export":"tvx_dlgs_drop_comp","result":1,"outputs":{"description":"Feed pump","userTag":"","areaName":"U-200"},"error":null})"
                   "\n");
  // null passes no list: no areas to choose from.
  r = tvxdlg({"tvx_dlgs_drop_comp", "componentType=Pump", "areas=null", "areaName=U-1", "--script",
              script("type 1143 \"D\"\nkey Enter\n")});
  EXPECT_EQ(r.out, R"({"export":"tvx_dlgs_drop_comp","result":1,"outputs":{"description":"D","userTag":"","areaName":""},"error":null})"
                   "\n");
}

TEST_F(Tvxdlg, AListThatIsNotAJsonArrayIsAUsageError) {
  // In turn: no array at all, a comma with nothing after it, a pair without its value, a negative
  // value, text after the array, and a number where a text belongs.
  for (const char* items : {"A", "[\"A\",]", "[[\"A\"]]", "[[\"A\", -1]]", "[\"A\"] x", "[1]"}) {
    Outcome r = tvxdlg({"tvx_dlgs_show_list_merge", std::string("items=") + items});
    EXPECT_EQ(r.status, 2) << items;
    EXPECT_NE(r.out.find("\"error\":\"items: "), std::string::npos) << r.out;
  }
  // The selected list is an output, so giving it a value is an error even when the value is a
  // valid array.
  Outcome r = tvxdlg({"tvx_dlgs_show_list_merge", "selected=[]"});
  EXPECT_EQ(r.status, 2);
}

// Without a script a person answers on the display: when it cannot be reached, the call answers
// as for a dialog that cannot be created and the status says why (3).
TEST_F(Tvxdlg, ADisplayThatCannotBeReachedExitsWithItsOwnStatus) {
  // No display named is the same: headless answering is only for a script or TVX_PRESENTER=headless.
  struct Case {
    const char* environment;
    const char* stderr_line;
  };
  const Case cases[] = {
      {"DISPLAY=:987", "libtvxdlg32: cannot open display ':987'; dialogs cannot be shown\n"},
      {"DISPLAY=", "libtvxdlg32: cannot open a display (DISPLAY is not set); dialogs cannot be shown\n"},
      {"TVX_PRESENTER=x11 DISPLAY=", "libtvxdlg32: cannot open a display (DISPLAY is not set); dialogs cannot be shown\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    // env -u removes a TVX_PRESENTER inherited from whoever runs the tests, since headless there
    // would answer the dialog without a display. The third case sets it again after the removal.
    Outcome r = tvxdlg({"tvx_dlgs_yes_or_no", "caption=Q", "message=Go on?"},
                       std::string("env -u TVX_PRESENTER ") + c.environment, true);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("\"result\":-1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the display cannot be reached"), std::string::npos) << r.out;
    // One line from the library on the standard error besides the result.
    EXPECT_NE(r.out.find(c.stderr_line), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
  }
  // Asked for, the run is headless: the question waits for nobody and is closed (Cancel).
  Outcome r = tvxdlg({"tvx_dlgs_confirm", "caption=Q", "message=Go on?"}, "env DISPLAY= TVX_PRESENTER=headless", true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"export\":\"tvx_dlgs_confirm\",\"result\":0,\"outputs\":{},\"error\":null}\n");
  // An export that shows no window needs no display.
  r = tvxdlg({"tvx_dlgs_help_context_get_data", "context=0", "command=1"}, "env -u TVX_PRESENTER DISPLAY=", true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"export\":\"tvx_dlgs_help_context_get_data\",\"result\":null,\"outputs\":{\"context\":0,"
                   "\"command\":11},\"error\":null}\n");
}

// The trace on a full disk fails the run; a script from a pipe and a trace to the standard output
// work as files do.
TEST_F(Tvxdlg, TheTraceAndTheScriptTakePipesAndAFullDiskFails) {
  // Writes to /dev/full fail as on a full disk. The script answers the dialog properly, yet the
  // lost trace alone makes the run fail.
  Outcome full = tvxdlg({"tvx_dlgs_confirm", "caption=A", "message=B", "--script", script("key Enter\n"), "--trace", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.out.find("\"error\":\"the trace file /dev/full could not be written"), std::string::npos) << full.out;

  // The shell's printf turns \n into the line break that ends the action. The status of a pipeline
  // is that of its last command, here tvxdlg.
  std::string command = "printf 'key Enter\\n' | " TVX_BINARY_DIR "/tvxdlg tvx_dlgs_confirm caption=A message=B "
                        "--script /dev/stdin --trace /dev/stdout 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  // The trace's lines, then the result.
  const size_t ask = out.find("{\"event\":\"ask\",\"line\":1,");
  const size_t result = out.find("{\"export\":\"tvx_dlgs_confirm\",\"result\":1,");
  // Both searches are checked before the order, because npos is the largest size_t and a missing
  // result would pass the comparison below.
  EXPECT_NE(ask, std::string::npos) << out;
  EXPECT_NE(result, std::string::npos) << out;
  EXPECT_LT(ask, result);
}

}  // namespace

namespace {

// The modeless error list: tvxdlg runs the host's loop while the script uses the list, then
// closes it; the component the double click named reaches the host window's trace.
TEST_F(Tvxdlg, TheErrorListIsUsedOnTheHostsLoop) {
  // The number 42 after the reference label is what the trace must show as lparam. The last block,
  // after the blank line, names no component.
  const std::string messages = dir_.write(
      "messages.txt", "User Tag Number: P-1\r\n*Component Ref #: 42\r\n   Flow is missing.\r\n\r\nA note.\r\n");
  const std::string trace = dir_.file("trace.jsonl");
  const std::string pdf = dir_.file("errors.pdf");
  Outcome r = tvxdlg({"tvx_dlgs_show_errors", "parent=host", "path=" + messages, "--trace", trace, "--script",
                      script("dialog \"Capital Cost Errors\"\ndblclick 1091 line 2\ndblclick 1091 line 4\n"
                             "click 1004\nprint \"pdf:" + pdf + "\"\ndialog \"Capital Cost Errors\"\nclick 1003\n")});
  EXPECT_EQ(r.out, "{\"export\":\"tvx_dlgs_show_errors\",\"result\":1,\"outputs\":{},\"error\":null}\n");
  EXPECT_EQ(r.status, 0);
  const std::string lines = tvx::testing::ScratchDir::read(trace);
  EXPECT_NE(lines.find("\"name\":\"WM_EDIT_COMPONENT\",\"wparam\":1,\"lparam\":42"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\"event\":\"beep\""), std::string::npos) << lines;
  // Only the signature at the start of a PDF is compared, which shows that the print action wrote
  // a document to the named file.
  EXPECT_EQ(tvx::testing::ScratchDir::read(pdf).substr(0, 5), "%PDF-");

  // A script that ends while the list waits: the list is closed through its close box, an error.
  r = tvxdlg({"tvx_dlgs_show_errors", "path=" + messages, "--script", script("dialog \"Capital Cost Errors\"\n")});
  // The call itself still gives 1, so only the status and the error text tell that the script ran
  // out.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("\"result\":1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the script ended while window \\\"Capital Cost Errors\\\" waits"), std::string::npos) << r.out;

  // On their own, the other two find no list.
  EXPECT_EQ(tvxdlg({"tvx_dlgs_close_errors"}).out,
            "{\"export\":\"tvx_dlgs_close_errors\",\"result\":0,\"outputs\":{},\"error\":null}\n");
  EXPECT_EQ(tvxdlg({"tvx_dlgs_errors_enable_edit", "enable=0"}).out,
            "{\"export\":\"tvx_dlgs_errors_enable_edit\",\"result\":0,\"outputs\":{},\"error\":null}\n");
}

TEST_F(Tvxdlg, TheMessageListsAnswerContinueOrStop) {
  const std::string messages = dir_.write("m.txt", "*Component Ref #: 3\r\n");
  // The two answers are split over the two exports: button 1002 gives 1 in the scan list and
  // button 1003 gives 0 in the scale list.
  EXPECT_EQ(tvxdlg({"tvx_dlgs_show_scan_errors", "path=" + messages, "noContinue=0", "--script",
                    script("dialog \"Scan Messages\"\nclick 1002\n")})
                .out,
            "{\"export\":\"tvx_dlgs_show_scan_errors\",\"result\":1,\"outputs\":{},\"error\":null}\n");
  EXPECT_EQ(tvxdlg({"tvx_dlgs_show_scale_errors", "path=" + messages, "--script",
                    script("dialog \"Scale Errors\"\nclick 1003\n")})
                .out,
            "{\"export\":\"tvx_dlgs_show_scale_errors\",\"result\":0,\"outputs\":{},\"error\":null}\n");
}

}  // namespace

TEST_F(Tvxdlg, ListsGoInAsJsonArraysAndArePrintedAfterTheCall) {
  // The report is really written, while the .tra and .dat files are only named and never created
  // by the test.
  const std::string report = dir_.write("plant.ics", "report");
  const std::string tra = dir_.file("plant.tra");
  // The report browse replaces item 0 of both lists; the template list stays as given.
  const std::string answer = script("dialog \"Reporting Assistant Options\"\nclick 1008\nfile \"" + report +
                                    "\"\nclick 1\n");
  Outcome r = tvxdlg({"tvx_dlgs_edit_repasst", "reportFileList=[\"old.ics\", \"second\"]",
                      "reportTemplateList=[\"" + tra + "\"]", "templateFileList=null",
                      "dataFile=" + dir_.file("project.dat"), "--script", answer});
  // old.ics gives way to the chosen path and "second" stays behind it. A list passed as null is
  // printed as null, not as an empty array.
  EXPECT_EQ(r.out, R"({"export":"tvx_dlgs_edit_repasst","result":1,"outputs":{"reportFileList":[")" + report +
                       R"(","second"],"reportTemplateList":[")" + tra + R"("],"templateFileList":null},"error":null})" + "\n");
  EXPECT_EQ(r.status, 0);
  // Escapes, an empty array, and null; a null report list shows nothing.
  r = tvxdlg({"tvx_dlgs_edit_repasst", "reportFileList=null", "reportTemplateList=[ \"a\\\"b\\\\\\u00e9\\u0394\" ]"},
             "TVX_PRESENTER=headless");
  // The template list was not named at all and is printed as [], whereas the report list given as
  // null stays null. Without a script the headless window is closed, hence the result 0.
  EXPECT_EQ(r.out, R"({"export":"tvx_dlgs_edit_repasst","result":0,"outputs":{"reportFileList":null,"reportTemplateList":["a\"b\\\u00e9Δ"],"templateFileList":[]},"error":null})"
                   "\n");
  for (const char* bad : {"reportFileList=[\"a\"", "reportFileList=a", "reportFileList=[1]", "reportFileList=[\"a\",]"}) {
    r = tvxdlg({"tvx_dlgs_edit_repasst", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.out.find("(a JSON array of texts or [text, value] pairs, or null)"), std::string::npos) << bad;
  }
}

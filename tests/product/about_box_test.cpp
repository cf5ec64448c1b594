// tvx_dlgs_about: the five texts the about-box component is handed, in their order, and the box
// the component shows, answered as a person would.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/afx/exception.h"
#include "product/about_texts.h"
#include "support/script_session.h"
#include "tvx/aboutbox.h"

namespace tvx {
namespace {

using testing::ScriptSession;
using testing::TestInstallation;

using Call = std::pair<std::string, std::string>;  // the method and the text it was given

// An about box that records what it is handed and shows nothing.
class RecordingBox : public aboutbox::IAboutBox {
 public:
  // The box belongs to the component and is destroyed there, so the log is kept outside it. That
  // leaves the calls and the release count readable after tvx_dlgs_about has returned.
  struct Log {
    std::vector<Call> calls;
    int released = 0;
    std::function<void(const std::string& method)> during;  // runs inside each call
  };
  explicit RecordingBox(Log& log) : log_(log) {}
  // Runs on a normal return and on unwinding alike, so a count of 1 means one box was made and let
  // go, however the call ended.
  ~RecordingBox() override { ++log_.released; }

  void Show() override { record("show", ""); }
  void SetTitle(const std::string& t) override { record("title", t); }
  void SetFirstYear(const std::string& y) override { record("first year", y); }
  void SetLastYear(const std::string& y) override { record("last year", y); }
  void SetVersion(const std::string& v) override { record("version", v); }
  void SetRelease(const std::string& r) override { record("release", r); }

 private:
  // Stores the call before running the hook. A hook that throws or rewrites a file therefore still
  // leaves its own call in the log, with the text that was built before the hook ran.
  void record(const std::string& method, const std::string& text) {
    log_.calls.emplace_back(method, text);
    if (log_.during) log_.during(method);
  }
  Log& log_;
};

// Puts the recording box in the component's place for the life of the object.
class RecordingComponent {
 public:
  // The factory captures this, so the object must stay where it is while the factory is installed.
  // Any box it makes writes into the one log. The factory that was in place is kept and put back
  // by the destructor.
  RecordingComponent() {
    previous_ = aboutbox::set_factory([this] { return std::make_unique<RecordingBox>(log); });
  }
  ~RecordingComponent() { aboutbox::set_factory(std::move(previous_)); }
  RecordingBox::Log log;

 private:
  aboutbox::factory previous_;
};

// Values are joined as text, not as numbers: Version 12.1 and Build Number 0457 give "12.1.0457"
// with the leading zero kept, and Release V12 with Update Number 2 gives "V12.2".
constexpr const char* kVersionFile = "Version=12.1\nBuild Number=0457\nRelease=V12\nUpdate Number=2\n";
// The key carries the product name TVX. The tests that use this title also expect 1995, the first
// year that the table below gives for TVX.
constexpr const char* kUserTitle = "\n[user]\nTitleBar - TVX = Capital Cost Estimator\n";

// Comparing the whole vector checks order and number together, so an extra, missing or swapped
// call fails. The release goes in before the version, and the box is shown only when it has all
// five texts.
TEST(AboutBox, TheComponentIsHandedTheFiveTextsInOrderThenShownAndReleased) {
  TestInstallation inst(kUserTitle);
  inst.dir().write("Version.txt", kVersionFile);
  RecordingComponent component;
  EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
  const std::vector<Call> expected = {
      {"title", "Zemral Capital Cost Estimator"},
      {"first year", "1995"},
      {"last year", "2020"},
      {"release", "V12.2"},
      {"version", "12.1.0457"},
      {"show", ""},
  };
  EXPECT_EQ(component.log.calls, expected);
  EXPECT_EQ(component.log.released, 1);
}

// The order of building matters to this test: if all texts were made up front, the version would
// still read "12.1.0457".
TEST(AboutBox, EachTextIsBuiltJustBeforeItIsHandedOver) {
  TestInstallation inst;
  inst.dir().write("Version.txt", kVersionFile);
  RecordingComponent component;
  // The installation is updated while the box receives its release text: the version text,
  // built after that, comes from the new file.
  component.log.during = [&](const std::string& method) {
    // Runs inside SetRelease, after "V12.2" has been logged. The new file has no Release key,
    // which does no harm because the release text is already built.
    if (method == "release") inst.dir().write("Version.txt", "Version=13.0\nBuild Number=0001\n");
  };
  EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
  // An ASSERT, since the indexes 3 and 4 used next would be out of range in a shorter log.
  ASSERT_EQ(component.log.calls.size(), 6u);
  EXPECT_EQ(component.log.calls[3], (Call{"release", "V12.2"}));
  EXPECT_EQ(component.log.calls[4], (Call{"version", "13.0.0001"}));
}

// The name is compared as a whole and without regard to case: "tvr" gives 1995, while "TVX2" gets
// no credit for starting with TVX and falls to 1969, as do the empty name and names not in the
// table.
TEST(AboutBox, FirstYearByProductNameIgnoringCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"TVX", "1995"},   {"tvr", "1995"}, {"Costara", "1985"}, {"EVALUX", "1999"}, {"ledra", "2001"},
      {"TVN", "2004"},   {"", "1969"},    {"TVX2", "1969"},    {"Other", "1969"},
  };
  for (const auto& [product, year] : cases) {
    // A new installation and a new log for each product keep index 1, the call after the title,
    // pointing at this product's first year.
    TestInstallation inst("", product);
    RecordingComponent component;
    EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
    ASSERT_EQ(component.log.calls.size(), 6u) << product;
    EXPECT_EQ(component.log.calls[1], (Call{"first year", year})) << "product '" << product << "'";
  }
}

// The two texts treat missing parts differently. The release gets a dot and an update number only
// when that number is not empty, so "V12" stays "V12". The version has its dot in any case, so a
// file without either key gives ".". Only a missing file gives "Version Not Found".
TEST(AboutBox, ReleaseAndVersionTextsFromTheVersionFile) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no Version.txt
    const char* release;
    const char* version;
  };
  const Case cases[] = {
      {"no version file", nullptr, "Version Not Found", "Version Not Found"},
      {"no update number", "Release=V12\nVersion=9\nBuild Number=1234\n", "V12", "9.1234"},
      {"an empty update number", "Release=V12\nUpdate Number=\n", "V12", "."},
      {"the keys missing", "other text\n", "", "."},
      {"an empty file", "", "", "."},
      {"values kept as they are", "Release= R 4\nUpdate Number=b \nVersion=:1\nBuild Number=x y\n", " R 4.b ",
       ":1.x y"},
  };
  for (const Case& c : cases) {
    TestInstallation inst;
    // An empty string still writes a file, which is a different case from nullptr: the empty file
    // gives "" and "." instead of the not-found text.
    if (c.file) inst.dir().write("Version.txt", c.file);
    RecordingComponent component;
    EXPECT_EQ(tvx_dlgs_about(nullptr), 1) << c.name;
    ASSERT_EQ(component.log.calls.size(), 6u) << c.name;
    EXPECT_EQ(component.log.calls[3], (Call{"release", c.release})) << c.name;
    EXPECT_EQ(component.log.calls[4], (Call{"version", c.version})) << c.name;
  }
}

// The result is 1 although no box exists, so a 1 from tvx_dlgs_about does not prove that anything
// was shown. The empty script and the empty list of window events check that no window came up.
TEST(AboutBox, AComponentThatCannotBeMadeShowsNothingAndGivesOne) {
  TestInstallation inst;
  auto previous = aboutbox::set_factory([] { return std::unique_ptr<aboutbox::IAboutBox>(); });
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
  // This test installs its factory without RecordingComponent, so it has to put the old one back
  // itself or later tests would get no box.
  aboutbox::set_factory(std::move(previous));
}

// The exception comes from the last of the six calls, when the box already exists and holds its
// texts. The export has to turn it into 0 and still let go of the box.
TEST(AboutBox, AClassLibraryExceptionGivesZeroAndTheComponentIsReleased) {
  TestInstallation inst;
  RecordingComponent component;
  component.log.during = [](const std::string& method) {
    // Thrown as a pointer, so only a handler for a pointer type can catch it.
    if (method == "show") throw new CInvalidArgException();
  };
  EXPECT_EQ(tvx_dlgs_about(nullptr), 0);
  EXPECT_EQ(component.log.released, 1);
}

// The component's own box, as a person sees it.

constexpr const char* kAboutCaption = "About Zemral Capital Cost Estimator";

// Shows how the five texts share three controls: 101 has the title, 102 joins both years with a
// hyphen, and 103 has release and version on two lines.
TEST(AboutBoxDialog, ShowsTheTitleTheYearsTheReleaseAndTheVersion) {
  TestInstallation inst(kUserTitle);
  inst.dir().write("Version.txt", kVersionFile);
  // The doubled backslashes leave \r\n as an escape in the script text itself. Control 1 must have
  // the focus at the start, before Enter is pressed.
  ScriptSession s(std::string("dialog \"") + kAboutCaption +
                  "\"\n"
                  "expect 101 text \"Zemral Capital Cost Estimator\"\n"
                  "expect 102 text \"Copyright 1995-2020\"\n"
                  "expect 103 text \"Release: V12.2\\r\\nVersion: 12.1.0457\"\n"
                  "expect 1 focused 1\n"
                  "key Enter\n");
  EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

TEST(AboutBoxDialog, EveryWayOfClosingItGivesOne) {
  TestInstallation inst(kUserTitle);
  // Each answer gets its own session, because a script covers one showing of the dialog. The
  // installation is only read, so the four rounds can share it.
  for (const char* answer : {"key Enter\n", "key Esc\n", "close\n", "click 1\n"}) {
    ScriptSession s(std::string("dialog \"") + kAboutCaption + "\"\n" + answer);
    EXPECT_EQ(tvx_dlgs_about(nullptr), 1) << answer;
    EXPECT_EQ(s.end(), 0) << answer << ": " << ScriptSession::last_error();
  }
}

// The text of 103 is checked after typing into it. Ctrl+Home comes before Shift+End so that the
// selection starts at 0 wherever the caret was, and it stops ahead of the CR LF, leaving out the
// version line.
TEST(AboutBoxDialog, TheTextsAreReadOnlyAndCanBeSelectedForCopying) {
  TestInstallation inst(kUserTitle);
  inst.dir().write("Version.txt", kVersionFile);
  // Typing changes nothing; Shift+End selects the first line of the details.
  ScriptSession s(std::string("dialog \"") + kAboutCaption +
                  "\"\n"
                  "type 103 \"x\"\n"
                  "key Ctrl+Home\n"
                  "key Shift+End\n"
                  "send 103 EM_GETSEL\n"
                  "expect 103 text \"Release: V12.2\\r\\nVersion: 12.1.0457\"\n"
                  "type 101 \"y\"\n"
                  "expect 101 text \"Zemral Capital Cost Estimator\"\n"
                  "key Esc\n");
  EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto sent = s.events("send");
  ASSERT_EQ(sent.size(), 1u);
  // The selection runs from 0 to 14: "Release: V12.2".
  EXPECT_NE(sent[0].find("\"wparam_out\":0,\"lparam_out\":14"), std::string::npos) << sent[0];
}

// With no title set, the fixed part "Zemral " stands alone, its trailing blank included, both in
// the caption and in control 101. The product name is not in the table of years, hence 1969, and
// both lines of 103 carry the not-found text.
TEST(AboutBoxDialog, WithoutATitleOrAVersionFileItStillShows) {
  TestInstallation inst("", "Unknown");
  ScriptSession s(
      "dialog \"About Zemral \"\n"
      "expect 101 text \"Zemral \"\n"
      "expect 102 text \"Copyright 1969-2020\"\n"
      "expect 103 text \"Release: Version Not Found\\r\\nVersion: Version Not Found\"\n"
      "key Enter\n");
  EXPECT_EQ(tvx_dlgs_about(nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

}  // namespace
}  // namespace tvx

// The product CD's drive letter: remembered in the profile, asked for when needed.
#include <gtest/gtest.h>

#include <cstring>

#include "prompts/scripted_call.h"
#include "tvx/profile.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

// Compared whole, quotes included, with the text field of the traced message box, so any change in
// the wording fails the refusal test.
constexpr const char* kError = "CD-ROM Drive containing TARVEL Products CD not specified.";

// Void because ASSERT_TRUE returns from the function it stands in. A failed write is recorded as a
// failure, but the calling test runs on.
void store_drive(const char* drive) { ASSERT_TRUE(profile::write_profile_string("TARVEL Help", "HelpDrive", drive)); }

std::string stored_drive() { return profile::find("TARVEL Help", "HelpDrive").value_or("<none>"); }

struct Answer {
  int16_t result;
  std::string drive;
};

// Runs one scripted call and returns its result with the buffer's text. The buffer starts as
// "keep", so a call that writes nothing gives that word back instead of an empty string. strnlen
// bounds the reading to the array even if no terminator is found.
Answer get_drive(std::string_view script, int32_t ask) {
  char buffer[255];
  std::memset(buffer, 0, sizeof buffer);
  std::strcpy(buffer, "keep");
  int16_t r = RunScripted(script, [&] { return tvx_dlgs_get_cd_drive(nullptr, buffer, ask); });
  return {r, std::string(buffer, strnlen(buffer, sizeof buffer))};
}

TEST(GetCdDrive, AStoredDriveIsHandedBackWithoutAskingUnlessTheHostInsists) {
  TestInstallation inst;
  store_drive("R:");
  // The script has no steps because no dialog is expected; the empty list of window events below
  // confirms that none opened.
  ScriptSession s("");
  char buffer[255] = {};
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 0), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(buffer, "R:");
  EXPECT_TRUE(s.events("window").empty());

  // With the flag set the stored drive only starts the entry, and Enter confirms it unchanged.
  Answer a = get_drive("dialog \"TARVEL CD-ROM PATH\"\nexpect 1009 text \"R:\"\nexpect 1009 focused 1\nkey Enter\n", 1);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.drive, "R:");
}

TEST(GetCdDrive, AQuotedDriveFromAWindowsProfileComesWithoutItsQuotes) {
  TestInstallation inst;
  // Written straight into the file, not through store_drive, so that the quotes and the CR LF line
  // ends reach the profile reader exactly as they stand.
  inst.dir().write("profile.ini", "[TARVEL Help]\r\nHelpDrive = \"Q:\"\r\n");
  ScriptSession s("");
  char buffer[255] = {};
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 0), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(buffer, "Q:");
}

TEST(GetCdDrive, WithNothingStoredItAsksEvenWithoutTheFlag) {
  TestInstallation inst;
  // The flag is 0, yet the dialog comes because there is no stored value to hand back. The typed
  // "e" is shown as "E" and answered as "E:".
  Answer a = get_drive("dialog \"TARVEL CD-ROM PATH\"\nexpect 1009 text \"\"\ntype 1009 \"e\"\nkey Enter\n", 0);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.drive, "E:");
}

TEST(GetCdDrive, TheEntryBecomesTheLetterAndAColon) {
  TestInstallation inst;
  struct Case {
    const char* typed;
    const char* shown;  // typed letters turn upper case; two characters at most
    const char* drive;  // whatever follows the letter goes
  };
  // For "rxyz" the entry takes R and X, drops the rest at its limit of two, and OK turns "RX" into
  // "R:".
  const Case cases[] = {
      {"r", "R", "R:"}, {"RX", "RX", "R:"}, {"rxyz", "RX", "R:"}, {"d:", "D:", "D:"}, {"z7", "Z7", "Z:"},
  };
  // Each pass after the first opens with the drive the pass before stored. The second starts from
  // "R:", already two characters long, so "RX" can appear only if typing replaces the old text.
  for (const Case& c : cases) {
    Answer a = get_drive(std::string("type 1009 \"") + c.typed + "\"\nexpect 1009 text \"" + c.shown +
                             "\"\nkey Enter\n",
                         1);
    EXPECT_EQ(a.result, 1) << c.typed;
    EXPECT_EQ(a.drive, c.drive) << c.typed;
    EXPECT_EQ(stored_drive(), c.drive) << c.typed;
  }
}

TEST(GetCdDrive, TheStoredTextStartsTheEntryCutToTwoCharacters) {
  TestInstallation inst;
  struct Case {
    const char* stored;
    const char* shown;
    const char* drive;  // after OK at once
  };
  // The upper-case entry turns the stored text upper case too, as it does typed letters; the cut
  // keeps whole characters: a UTF-8 letter after the first is left out, not split.
  const Case cases[] = {{"R:\\", "R:", "R:"}, {"r:", "R:", "R:"}, {"E", "E", "E:"}, {"Data", "DA", "D:"},
                        {"X\xC3\xA9", "X", "X:"}};
  for (const Case& c : cases) {
    // OK at once also rewrites the profile: "Data" is shown as "DA", answered as "D:" and stored
    // as "D:".
    store_drive(c.stored);
    Answer a = get_drive(std::string("expect 1009 text \"") + c.shown + "\"\nkey Enter\n", 1);
    EXPECT_EQ(a.result, 1) << c.stored;
    EXPECT_EQ(a.drive, c.drive) << c.stored;
    EXPECT_EQ(stored_drive(), c.drive) << c.stored;
  }
}

TEST(GetCdDrive, AnEntryThatDoesNotStartWithALetterIsRefusedAndTheDialogStaysOpen) {
  TestInstallation inst;
  struct Case {
    const char* stored;  // the entry's text when OK is pressed
  };
  // Refused are an empty entry, a digit, a colon, a letter that is not first, and a letter outside
  // ASCII, here two bytes of UTF-8.
  const Case cases[] = {{""}, {"7"}, {":"}, {"-R"}, {"\xC3\x84"}};
  for (const Case& c : cases) {
    store_drive(c.stored);
    // The dialog step after the message box shows that the refusal did not close the dialog; Esc
    // then ends it with result 0.
    ScriptSession s("key Enter\nmsgbox OK\ndialog \"TARVEL CD-ROM PATH\"\nkey Esc\n");
    char buffer[255] = "keep";
    EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 1), 0) << c.stored;
    EXPECT_EQ(s.end(), 0) << c.stored << ScriptSession::last_error();
    EXPECT_STREQ(buffer, "keep") << c.stored;
    auto boxes = s.events("msgbox");
    ASSERT_EQ(boxes.size(), 1u) << c.stored;
    EXPECT_NE(boxes[0].find(std::string("\"text\":\"") + kError + "\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"caption\":\"TARVEL CD\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"icon\":\"error\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"buttons\":[\"OK\"]"), std::string::npos) << boxes[0];
    // The refused text is still in the profile, neither cleared nor normalised.
    EXPECT_EQ(stored_drive(), c.stored);
  }
}

TEST(GetCdDrive, TypingADigitIsRefusedAndALetterAfterwardsAccepted) {
  TestInstallation inst;
  // Home and Shift+End select the refused "7" so that "q" replaces it. Typed after the digit it
  // would give "7Q", which again does not start with a letter.
  Answer a = get_drive("type 1009 \"7\"\nkey Enter\nmsgbox OK\ndialog \"TARVEL CD-ROM PATH\"\nexpect 1009 text \"7\"\n"
                       "click 1009\nkey Home\nkey Shift+End\ntype 1009 \"q\"\nexpect 1009 text \"Q\"\nkey Enter\n",
                       1);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.drive, "Q:");
}

TEST(GetCdDrive, CancelLeavesTheBufferAndTheProfileAsTheyWere) {
  TestInstallation inst;
  store_drive("R:");
  // Cancel and Esc come after a typed letter, the close box with the entry as it opened.
  for (const char* script : {"type 1009 \"S\"\nclick 1045\n", "type 1009 \"S\"\nkey Esc\n", "close\n"}) {
    ScriptSession s(script);
    char buffer[255] = "keep";
    EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 1), 0) << script;
    EXPECT_EQ(s.end(), 0) << script << ScriptSession::last_error();
    EXPECT_STREQ(buffer, "keep") << script;
    // Stronger than comparing the stored drive, since writing "R:" again would leave the same
    // value behind.
    EXPECT_TRUE(s.events("profile_write").empty()) << script;
    EXPECT_EQ(stored_drive(), "R:");
  }
}

TEST(GetCdDrive, ADriveThatCannotBeRememberedGivesZeroAndLeavesTheBuffer) {
  TestInstallation inst;
  // The profile's directory is a plain file: the profile can be read (it is empty) but not written.
  inst.dir().write("plain", "");
  setenv("TVX_PROFILE", inst.dir().file("plain/profile.ini").c_str(), 1);
  // No step follows the message box: unlike a refused entry, a failed write ends the dialog once
  // the box is answered.
  ScriptSession s("type 1009 \"e\"\nkey Enter\nmsgbox OK\n");
  char buffer[255] = "keep";
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 1), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(buffer, "keep");
  // The attempt is traced even though it failed, with its written field false.
  const std::string write = FindEvent(s, "profile_write", "\"section\":\"TARVEL Help\"");
  EXPECT_NE(write.find("\"written\":false"), std::string::npos) << write;
  // The person is told which file and why.
  const std::string box = FindEvent(s, "msgbox", "could not be written");
  EXPECT_NE(box.find(inst.dir().file("plain/profile.ini")), std::string::npos) << box;
  // The system's text for ENOTDIR, given because "plain" is used as a directory in the path.
  EXPECT_NE(box.find("Not a directory"), std::string::npos) << box;
  EXPECT_NE(box.find("\"caption\":\"Error\""), std::string::npos) << box;
}

TEST(GetCdDrive, AConfirmedDriveIsRememberedForTheNextCall) {
  TestInstallation inst;
  store_drive("R:");
  {
    // End and two Backspaces empty the entry of "R:" before the new letter is typed.
    ScriptSession s("key End\nkey Backspace\nkey Backspace\ntype 1009 \"m\"\nkey Enter\n");
    char buffer[255] = {};
    EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 1), 1);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_STREQ(buffer, "M:");
    const std::string write = FindEvent(s, "profile_write", "\"section\":\"TARVEL Help\"");
    EXPECT_NE(write.find("\"key\":\"HelpDrive\",\"value\":\"M:\",\"written\":true"), std::string::npos) << write;
  }
  // A second session without steps: "M:" can come only from the profile, as no dialog opens.
  ScriptSession s("");
  char buffer[255] = {};
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 0), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(buffer, "M:");
  EXPECT_TRUE(s.events("window").empty());
}

TEST(GetCdDrive, AStoredValueIsHandedBackUpTo254Characters) {
  TestInstallation inst;
  const std::string long_value(300, 'K');
  store_drive(long_value.c_str());
  ScriptSession s("");
  char buffer[255];
  // Filled without a zero byte, so the comparison below holds only if the call writes the
  // terminator itself: 254 characters and the zero fill the 255 bytes.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer, 0), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(std::string(buffer), long_value.substr(0, 254));
}

TEST(GetCdDrive, ANullBufferGivesZeroWithoutADialog) {
  TestInstallation inst;
  store_drive("R:");
  ScriptSession s("");
  // Tried with and without the flag, because a stored drive and a request to ask take different
  // ways through the export.
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, nullptr, 0), 0);
  EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, nullptr, 1), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

}  // namespace
}  // namespace tvx

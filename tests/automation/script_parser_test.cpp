// The script language: each line's action, and errors with their line numbers.
#include "automation/script_parser.h"

#include <gtest/gtest.h>

#include "platform/user/messages.h"

namespace tvx {
namespace {

// Parses one script line and returns its single action by value, so the result outlives the
// ParsedScript. Both checks are EXPECTs, which record a failure and go on; if parsing gave no
// action, a default ScriptAction comes back instead of an index into an empty vector, and the
// caller's own comparisons still run.
ScriptAction only_action(std::string_view line) {
  ParsedScript s = ParseScript(line);
  EXPECT_TRUE(s.errors.empty()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].text());
  EXPECT_EQ(s.actions.size(), 1u) << line;
  return s.actions.empty() ? ScriptAction{} : s.actions[0];
}

TEST(ScriptParser, ReadsEachActionWithItsOperands) {
  struct Case {
    const char* line;
    ActionKind kind;
    int control;
    std::string text;
    int template_id;
    PartKind part;
    // Counts from 0, as "item 0" shows, so a part that names no line or item has to be -1 rather
    // than 0.
    int index;
  };
  // Each row spells out the operands its action does not use as well: control 0, empty text,
  // template -1, the whole part, index -1. A parser that leaves a stray value in one of them fails
  // here. Hex and decimal ids are the same number, 0x414 being 1044, and a # starts a comment
  // outside quotes but is plain text inside them.
  const Case cases[] = {
      {"dialog \"Enter Value\"", ActionKind::dialog, 0, "Enter Value", -1, PartKind::whole, -1},
      {"dialog #120", ActionKind::dialog, 0, "", 120, PartKind::whole, -1},
      {"type 1059 \"abc\"", ActionKind::type, 1059, "abc", -1, PartKind::whole, -1},
      {"click 1044", ActionKind::click, 1044, "", -1, PartKind::whole, -1},
      {"click 0x414", ActionKind::click, 0x414, "", -1, PartKind::whole, -1},
      {"dblclick 1091 line 3", ActionKind::dblclick, 1091, "", -1, PartKind::line, 3},
      {"dblclick 1094 item 0", ActionKind::dblclick, 1094, "", -1, PartKind::item, 0},
      {"dblclick 1094", ActionKind::dblclick, 1094, "", -1, PartKind::whole, -1},
      {"select 1098 \"PAD\"", ActionKind::select, 1098, "PAD", -1, PartKind::whole, -1},
      {"select 1098 item 4", ActionKind::select, 1098, "", -1, PartKind::item, 4},
      {"check 1201 item 2", ActionKind::check, 1201, "", -1, PartKind::item, 2},
      {"close", ActionKind::close, 0, "", -1, PartKind::whole, -1},
      {"help", ActionKind::help, 0, "", -1, PartKind::whole, -1},
      {"menu \"More/B\"", ActionKind::menu, 0, "More/B", -1, PartKind::whole, -1},
      {"menu dismiss", ActionKind::menu_dismiss, 0, "", -1, PartKind::whole, -1},
      {"file \"/home/u/plant/x.tra\"", ActionKind::file, 0, "/home/u/plant/x.tra", -1, PartKind::whole, -1},
      {"file cancel", ActionKind::file_cancel, 0, "", -1, PartKind::whole, -1},
      {"print \"pdf:/home/u/out.pdf\"", ActionKind::print, 0, "pdf:/home/u/out.pdf", -1, PartKind::whole, -1},
      {"print cancel", ActionKind::print_cancel, 0, "", -1, PartKind::whole, -1},
      {"snapshot \"out.png\"", ActionKind::snapshot, 0, "out.png", -1, PartKind::whole, -1},
      {"  CLICK 7   # a trailing comment", ActionKind::click, 7, "", -1, PartKind::whole, -1},
      {"type 5 \"a # not a comment\"", ActionKind::type, 5, "a # not a comment", -1, PartKind::whole, -1},
  };
  for (const Case& c : cases) {
    ScriptAction a = only_action(c.line);
    EXPECT_EQ(a.kind, c.kind) << c.line;
    EXPECT_EQ(a.control, c.control) << c.line;
    EXPECT_EQ(a.text, c.text) << c.line;
    EXPECT_EQ(a.template_id, c.template_id) << c.line;
    EXPECT_EQ(a.part, c.part) << c.line;
    EXPECT_EQ(a.index, c.index) << c.line;
    // The script is a single line and lines count from 1.
    EXPECT_EQ(a.line, 1) << c.line;
  }
}

TEST(ScriptParser, KeysCarryModifiersAndWhatTheyType) {
  struct Case {
    const char* name;
    UINT vk;
    bool shift, ctrl, alt;
    // The character the key types, or 0 for keys such as Up and F1 that type none. Modifiers
    // change it while vk stays the same: "a" and "Shift+a" both have vk 'A' but type 'a' and 'A',
    // Ctrl+C types 0x03 because C is the third letter, and Alt+N still types 'n'.
    DWORD character;
  };
  const Case cases[] = {
      {"Enter", VK_RETURN, false, false, false, '\r'},  {"esc", VK_ESCAPE, false, false, false, 0x1B},
      {"Tab", VK_TAB, false, false, false, '\t'},       {"Shift+Tab", VK_TAB, true, false, false, '\t'},
      {"Up", VK_UP, false, false, false, 0},            {"End", VK_END, false, false, false, 0},
      {"Space", VK_SPACE, false, false, false, ' '},    {"Backspace", VK_BACK, false, false, false, 0x08},
      {"F1", VK_F1, false, false, false, 0},            {"F12", VK_F1 + 11, false, false, false, 0},
      {"a", 'A', false, false, false, 'a'},             {"Shift+a", 'A', true, false, false, 'A'},
      {"Ctrl+C", 'C', false, true, false, 0x03},        {"Alt+N", 'N', false, false, true, 'n'},
      {"Shift+1", '1', true, false, false, '!'},        {"Ctrl+Shift+Home", VK_HOME, true, true, false, 0},
  };
  for (const Case& c : cases) {
    // The joined string is a temporary that lives to the end of this statement, which covers the
    // time only_action reads it through its string_view.
    ScriptAction a = only_action(std::string("key ") + c.name);
    EXPECT_EQ(a.kind, ActionKind::key) << c.name;
    EXPECT_EQ(a.key.vk, c.vk) << c.name;
    EXPECT_EQ(a.key.shift, c.shift) << c.name;
    EXPECT_EQ(a.key.ctrl, c.ctrl) << c.name;
    EXPECT_EQ(a.key.alt, c.alt) << c.name;
    EXPECT_EQ(a.key.character, c.character) << c.name;
  }
}

TEST(ScriptParser, AnswersAndExpectations) {
  // The spellings differ in case on purpose of coverage: "OK", "yes" and "No" all have to find
  // their button id.
  const std::pair<const char*, int> answers[] = {{"msgbox OK", IDOK},      {"msgbox yes", IDYES},
                                                 {"msgbox No", IDNO},      {"msgbox Cancel", IDCANCEL},
                                                 {"msgbox Retry", IDRETRY}};
  for (auto [line, id] : answers) EXPECT_EQ(only_action(line).answer, id) << line;

  ScriptAction t = only_action("expect 1059 text \"abc\"");
  EXPECT_EQ(t.property, ExpectProperty::text);
  EXPECT_TRUE(t.expect_text);
  EXPECT_EQ(t.text, "abc");
  ScriptAction c = only_action("expect 1201 checked 1");
  EXPECT_EQ(c.property, ExpectProperty::checked);
  EXPECT_EQ(c.expected_number, 1);
  // -1 has to be read as a number with its sign, since it is how a list without a selection is
  // expected.
  ScriptAction s = only_action("expect 1094 selection -1");
  EXPECT_EQ(s.property, ExpectProperty::selection);
  EXPECT_EQ(s.expected_number, -1);
  // The same property as above, but a quoted operand compares the selected item's text instead of
  // its index, which expect_text records.
  ScriptAction st = only_action("expect 1094 selection \"PAD\"");
  EXPECT_TRUE(st.expect_text);
  // The word window stands where a control id would, so target_window tells the two kinds of
  // target apart.
  ScriptAction w = only_action("expect window text \"Enter Value\"");
  EXPECT_TRUE(w.target_window);
}

TEST(ScriptParser, SendTakesTheArgumentsItsMessageGives) {
  // The message name decides how many operands follow and of which type: LB_FINDSTRING takes a
  // number and then a quoted string, WM_GETTEXT below takes one number, EM_GETSEL none.
  ScriptAction f = only_action("send 1094 LB_FINDSTRING -1 \"ab\"");
  EXPECT_EQ(f.kind, ActionKind::send);
  EXPECT_EQ(f.message, "LB_FINDSTRING");
  ASSERT_EQ(f.arguments.size(), 2u);
  EXPECT_FALSE(f.arguments[0].is_text);
  EXPECT_EQ(f.arguments[0].number, -1);
  EXPECT_TRUE(f.arguments[1].is_text);
  EXPECT_EQ(f.arguments[1].text, "ab");

  ScriptAction g = only_action("send 1059 WM_GETTEXT 256");
  ASSERT_EQ(g.arguments.size(), 1u);
  EXPECT_EQ(g.arguments[0].number, 256);
  EXPECT_TRUE(only_action("send window DM_GETDEFID").target_window);
  EXPECT_TRUE(only_action("send 5 EM_GETSEL").arguments.empty());
}

TEST(ScriptParser, StringsTakeAnyByteThroughEscapes) {
  // A raw string, so the backslashes reach the parser and it is the parser that turns them into
  // bytes.
  ScriptAction a = only_action(R"(type 1 "q\"b\\s\n\t\r\x00\xff\xC3\xA9")");
  // The length of 12 is given because the text holds a zero byte; without it the expected string
  // would end after the 8 bytes before \0.
  EXPECT_EQ(a.text, std::string("q\"b\\s\n\t\r\0\xff\xc3\xa9", 12));
  // Bytes that are not ASCII may also stand in a string as they are.
  EXPECT_EQ(only_action("type 1 \"\xc3\xa9t\xe9\"").text, "\xc3\xa9t\xe9");
}

TEST(ScriptParser, CommentsBlankLinesAndLineEnds) {
  ParsedScript s = ParseScript("# a script\n\n   \r\ndialog \"A\"\r\n\t# indented comment\nclick 1044\n#120 is a comment at the start of a line\nclose");
  ASSERT_TRUE(s.errors.empty()) << s.errors[0].text();
  ASSERT_EQ(s.actions.size(), 3u);
  EXPECT_EQ(s.actions[0].line, 4);
  EXPECT_EQ(s.actions[1].line, 6);
  EXPECT_EQ(s.actions[2].line, 8);
}

TEST(ScriptParser, ErrorsNameTheirLineAndTheRestIsStillRead) {
  struct Case {
    const char* line;
    const char* message_part;
  };
  // The LB_FINDSTRING rows break its signature in three ways: one operand too many, text where the
  // number belongs, and a number where the text belongs. In the "\x4" row the closing quote stands
  // where the second hex digit should be.
  const Case cases[] = {
      {"frobnicate 1", "unknown action"},
      {"click", "missing a control id"},
      {"click abc", "expected a control id"},
      {"click 70000", "out of range"},
      {"type 1059 abc", "in double quotes"},
      {"type 1059 \"abc", "closing quote"},
      {"type 1059 \"a\\q\"", "unknown escape"},
      {"type 1059 \"\\x4\"", "two hex digits"},
      {"type 1059 \"a\"b", "followed by a blank"},
      {"key Hyper+Q", "unknown key"},
      {"key F25", "unknown key"},
      {"msgbox Maybe", "unknown message box button"},
      {"dialog 120", "#id"},
      {"dblclick 1091 line", "missing a line number"},
      {"check 1201", "item N"},
      {"send 1 NO_SUCH_MESSAGE", "unknown message"},
      {"send 1 LB_FINDSTRING -1 \"a\" 3", "takes 2 argument"},
      {"send 1 LB_FINDSTRING \"a\"", "a number"},
      {"send 1 LB_FINDSTRING -1 7", "in double quotes"},
      {"expect 1 colour 3", "unknown property"},
      {"close now", "unexpected now"},
      {"\"click\" 1", "must begin with an action"},
  };
  for (const Case& c : cases) {
    ParsedScript s = ParseScript(std::string("dialog \"A\"\n") + c.line + "\nclose\n");
    // Fatal because errors[0] is read next; a wrong count ends the test and the remaining rows are
    // not tried.
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_EQ(s.errors[0].line, 2) << c.line;
    EXPECT_NE(s.errors[0].message.find(c.message_part), std::string::npos) << c.line << " -> " << s.errors[0].message;
    // rfind with position 0 tests for a prefix. The message field is matched without it above;
    // text() is what puts the line number in front.
    EXPECT_EQ(s.errors[0].text().rfind("line 2: ", 0), 0u) << s.errors[0].text();
    // The dialog before and the close after the bad line both survive, and the bad line itself
    // leaves no half-read action.
    EXPECT_EQ(s.actions.size(), 2u) << c.line;
  }
}

TEST(ScriptParser, UnreadableBytesInWordsAreShownEscaped) {
  ParsedScript s = ParseScript(std::string("cl\x01ick\xff 1", 10));
  ASSERT_EQ(s.errors.size(), 1u);
  // The bytes 0x01 and 0xFF are shown as \x with two upper-case hex digits, while the letters
  // around them stay readable.
  EXPECT_NE(s.errors[0].message.find("cl\\x01ick\\xFF"), std::string::npos) << s.errors[0].message;
}

}  // namespace
}  // namespace tvx

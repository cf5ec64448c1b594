// The remarks editor, used as a person would: the host's lines in the editor, the edited text
// back wrapped on OK, the buffer untouched otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "prompts/scripted_call.h"
#include "support/large_allocations.h"
#include "tvx/automation.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

// A host buffer of size bytes with guard bytes after it, holding a text on entry.
struct HostBuffer {
  HostBuffer(std::string_view text, std::size_t size) : size(size), bytes(size + 16, 'G') {
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), size));
    if (text.size() < size) bytes[text.size()] = '\0';
  }
  char* data() { return bytes.data(); }
  std::string text() const { return std::string(bytes.data(), strnlen(bytes.data(), size)); }
  std::string tail() const { return std::string(bytes.data() + size, 16); }
  std::size_t size;
  std::vector<char> bytes;
};

int16_t edit(HostBuffer& buffer, std::string_view script) {
  return RunScripted(script, [&] { return tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), static_cast<int32_t>(buffer.size)); });
}

TEST(RemarksEdit, TheHostsLinesShowInTheEditorAndComeBackOnOK) {
  TestInstallation inst;
  HostBuffer buffer("Pump P-101 relocated\nsee note 4", 256);
  EXPECT_EQ(edit(buffer, "dialog \"Remarks\"\nexpect 1165 text \"Pump P-101 relocated\\r\\nsee note 4\"\nkey Enter\n"), 1);
  EXPECT_EQ(buffer.text(), "Pump P-101 relocated\nsee note 4");
  EXPECT_EQ(buffer.tail(), std::string(16, 'G'));
}

TEST(RemarksEdit, OKWrapsTheTextForTheHost) {
  TestInstallation inst;
  struct Case {
    const char* name;
    std::string host_in;
    std::string host_out;
  };
  const std::string a70(70, 'a'), b20(20, 'b');
  const Case cases[] = {
      {"100 letters", std::string(100, 'x'), std::string(79, 'x') + "\n" + std::string(21, 'x')},
      {"a break at a space", a70 + " " + b20, a70 + "\n" + b20},
      {"79 characters and a line end", std::string(79, 'y') + "\nz", std::string(79, 'y') + "\nz"},
      {"a space after the 79th character", std::string(79, 'y') + " z", std::string(79, 'y') + "\n z"},
  };
  for (const Case& c : cases) {
    HostBuffer buffer(c.host_in, 1024);
    EXPECT_EQ(edit(buffer, "click 1\n"), 1) << c.name;
    EXPECT_EQ(buffer.text(), c.host_out) << c.name;
  }
}

TEST(RemarksEdit, TypedLinesComeBackSeparatedByLineFeeds) {
  TestInstallation inst;
  HostBuffer buffer("first", 256);
  // Enter in the editor starts a new line; OK is clicked.
  EXPECT_EQ(edit(buffer, "click 1165\nkey Ctrl+End\ntype 1165 \"\\nsecond\\nthird\"\nclick 1\n"), 1);
  EXPECT_EQ(buffer.text(), "first\nsecond\nthird");
}

TEST(RemarksEdit, CancelLeavesTheBufferAsItWas) {
  TestInstallation inst;
  for (const char* script : {"click 1165\ntype 1165 \"more\"\nclick 2\n", "click 1165\ntype 1165 \"more\"\nkey Esc\n",
                             "close\n", "key Tab\nkey Enter\n"}) {
    HostBuffer buffer("keep me", 64);
    const std::vector<char> before = buffer.bytes;
    EXPECT_EQ(edit(buffer, script), 0) << script;
    EXPECT_EQ(buffer.bytes, before) << script;
  }
}

TEST(RemarksEdit, TheBufferIsClearedAndTheTextCutToFit) {
  TestInstallation inst;
  struct Case {
    const char* name;
    const char* typed;
    std::size_t size;
    std::string expected;
  };
  const Case cases[] = {
      {"size 1 holds only the terminator", "abc", 1, ""},
      {"a cut at size - 1", "abcdef", 4, "abc"},
      {"an exact fit", "abc", 4, "abc"},
      // A character that does not fit whole is left out, never cut in two.
      {"no half character", "a\\xC3\\xA9", 3, "a"},
      {"a whole character fits", "a\\xC3\\xA9", 4, "a\xC3\xA9"},
  };
  for (const Case& c : cases) {
    HostBuffer buffer("", c.size);
    EXPECT_EQ(edit(buffer, std::string("type 1165 \"") + c.typed + "\"\nclick 1\n"), 1) << c.name;
    EXPECT_EQ(buffer.text(), c.expected) << c.name;
    // The whole buffer was cleared: after the text, nothing but zeros; past it, nothing written.
    EXPECT_EQ(std::string(buffer.bytes.data() + c.expected.size(), c.size - c.expected.size()),
              std::string(c.size - c.expected.size(), '\0'))
        << c.name;
    EXPECT_EQ(buffer.tail(), std::string(16, 'G')) << c.name;
  }
}

TEST(RemarksEdit, AHostTextWithoutItsTerminatorIsReadOnlyToTheBuffersSize) {
  TestInstallation inst;
  HostBuffer buffer(std::string(8, 'r'), 8);  // no NUL inside the 8 bytes; guard bytes follow
  EXPECT_EQ(edit(buffer, "expect 1165 text \"rrrrrrrr\"\nkey Esc\n"), 0);
}

TEST(RemarksEdit, BadBuffersAreRefusedBeforeAnyDialog) {
  TestInstallation inst;
  char text[8] = "abc";
  struct Case {
    char* buffer;
    int32_t size;
  };
  for (Case c : {Case{nullptr, 64}, Case{text, 0}, Case{text, -5}}) {
    ScriptSession s("");
    EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, c.buffer, c.size), 0) << c.size;
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_TRUE(s.events("window").empty());
  }
  EXPECT_STREQ(text, "abc");
}

TEST(RemarksEdit, HelpAndF1OpenContext11AndLeaveTheDialogOpen) {
  TestInstallation inst;
  for (const char* ask : {"click 1040\n", "click 1165\nkey F1\n"}) {
    HostBuffer buffer("x", 16);
    ScriptSession s(std::string(ask) + "dialog \"Remarks\"\nclick 2\n");
    EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), 16), 0) << ask;
    EXPECT_EQ(s.end(), 0) << ask << ScriptSession::last_error();
    const auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << ask;
    EXPECT_NE(help[0].find("file://" + inst.help_dir() + "/Tarvel_CSH.htm#11\""), std::string::npos) << help[0];
  }
}

TEST(RemarksEdit, TheColumnRulerIsNeverShown) {
  TestInstallation inst;
  HostBuffer buffer("", 16);
  ScriptSession s("key Esc\n");
  EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), 16), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const std::string window = testing::FindEvent(s, "window", "\"caption\":\"Remarks\"");
  const std::size_t ruler = window.find("\"text\":\"1234567890");
  ASSERT_NE(ruler, std::string::npos) << window;
  EXPECT_NE(window.find("\"visible\":false", ruler), std::string::npos) << window;
}

// A long text is copied once into the editor and once out of it (wrapped): counted as the heap
// blocks of the text's size, without a trace (which would record the text it shows).
TEST(RemarksEdit, ALongTextIsCopiedOnceInAndOnceOut) {
  if (!testing::LargeAllocations::available()) GTEST_SKIP() << "needs the sanitizer's allocation hooks";
  TestInstallation inst;
  constexpr std::size_t kBytes = 4u << 20;
  std::string text;
  while (text.size() < kBytes) text += "word ";
  HostBuffer buffer(text, kBytes + kBytes / 64 + 16);
  static const char script[] = "dialog \"Remarks\"\nclick 1\n";
  int16_t answer = 0;
  int copies = 0, at_once = 0;
  {
    ASSERT_EQ(tvx_auto_begin(script, sizeof script - 1), 0);
    testing::LargeAllocations large(kBytes);
    answer = tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), static_cast<int32_t>(buffer.size));
    copies = large.count();
    at_once = large.peak();
    EXPECT_EQ(tvx_auto_end(), 0) << ScriptSession::last_error();
  }
  EXPECT_EQ(answer, 1);
  // In: the editor's text with CR LF, then the editor's own buffer. Out: the wrapped text.
  EXPECT_LE(copies, 3);
  EXPECT_LE(at_once, 2);
  EXPECT_EQ(buffer.text().substr(0, 20), text.substr(0, 20));
  EXPECT_EQ(buffer.tail(), std::string(16, 'G'));
}

// A window state holds a long edit text as a person sees it: the rows in view, where they start
// and how long the whole text is; a short text stays whole.
TEST(RemarksEdit, ALongTextIsTracedAsItIsSeen) {
  TestInstallation inst;
  std::string text;
  for (int n = 0; text.size() < 200000; ++n) text += "line " + std::to_string(n) + "\n";
  HostBuffer buffer(text, text.size() + 1);
  ScriptSession s("click 1165\nkey Ctrl+End\nclick 2\n");
  EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), static_cast<int32_t>(buffer.size)), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const auto asks = s.events("ask");
  ASSERT_EQ(asks.size(), 3u);
  const std::size_t editor_bytes = text.size() + text.size() / 8;  // CR LF for every LF
  for (const std::string& ask : asks) EXPECT_LT(ask.size(), 8000u) << ask.substr(0, 300);
  // At the start: the first lines; after Ctrl+End: the last ones.
  EXPECT_NE(asks[0].find("\"text\":\"line 0\\r\\nline 1\\r\\n"), std::string::npos) << asks[1].substr(0, 400);
  EXPECT_NE(asks[0].find("\"text_from\":0,\"text_length\":"), std::string::npos);
  const std::size_t last = asks[2].find("line " + std::to_string(std::count(text.begin(), text.end(), '\n') - 1) + "\\r\\n\"");
  EXPECT_NE(last, std::string::npos) << asks[2].substr(0, 600);
  EXPECT_EQ(asks[2].find("\"text_from\":0,"), std::string::npos);
  EXPECT_GT(editor_bytes, 200000u);
}

// A long typed text goes in steps, and the user is asked once for the action, not at each step.
TEST(RemarksEdit, ALongTypedTextArrivesWholeAndIsAskedForOnce) {
  TestInstallation inst;
  std::string words;
  while (words.size() < 3000) words += "pump ";
  HostBuffer buffer("", 2 * words.size());
  ScriptSession s("type 1165 \"" + words + "\"\nclick 1\n");
  EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), static_cast<int32_t>(buffer.size)), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(s.events("ask").size(), 2u);
  std::string back = buffer.text();
  back.erase(std::remove(back.begin(), back.end(), '\n'), back.end());
  std::string typed = words;
  typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
  back.erase(std::remove(back.begin(), back.end(), ' '), back.end());
  EXPECT_EQ(back, typed);
}

}  // namespace
}  // namespace tvx

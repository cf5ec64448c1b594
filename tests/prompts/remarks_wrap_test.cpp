// The wrapping of the remarks text for the host: lines of at most 79 characters.
#include "prompts/remarks_wrap.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

using chars::CodePage;

std::string times(std::size_t n, std::string_view piece) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}
std::string a(std::size_t n) { return std::string(n, 'a'); }
std::string b(std::size_t n) { return std::string(n, 'b'); }

struct WrapCase {
  const char* name;
  std::string editor;
  std::string host;
};

TEST(RemarksWrap, BreaksLinesAsTheEditorsRulesSay) {
  const WrapCase cases[] = {
      {"empty", "", ""},
      {"two short lines keep their break", "first line\r\nsecond line", "first line\nsecond line"},
      {"an empty line stays", "one\r\n\r\ntwo", "one\n\ntwo"},
      {"a final line end stays", "one\r\n", "one\n"},
      {"exactly 79 characters", a(79), a(79)},
      // The text's end is a line end: a last line of 79 characters is not broken.
      {"79 characters with a space, ending the text", a(70) + " " + b(8), a(70) + " " + b(8)},
      {"a last line of 79 characters after others", "x\r\n" + a(79), "x\n" + a(79)},
      {"80 letters break hard after the 79th", a(80), a(79) + "\n" + a(1)},
      {"100 letters without spaces", a(100), a(79) + "\n" + a(21)},
      {"the space before a word gives way to the break", a(70) + " " + b(20), a(70) + "\n" + b(20)},
      {"the search for a space starts before the 79th character", a(78) + " " + b(30),
       a(78) + " \n" + b(30)},
      {"a space after the 79th character starts the next line", a(79) + " " + b(10),
       a(79) + "\n " + b(10)},
      {"79 characters and a line end give one break, not two", a(79) + "\r\n" + b(5), a(79) + "\n" + b(5)},
      {"79 characters ending the text", a(79) + "\r\n", a(79) + "\n"},
      {"the nearest space is taken", "a b " + a(70) + " " + b(20), "a b " + a(70) + "\n" + b(20)},
      {"a long text breaks again and again", a(200), a(79) + "\n" + a(79) + "\n" + a(42)},
      {"words wrap line after line", times(20, "word "),
       times(15, "word ") + "word\n " + times(4, "word ")},
      // The next line began with the space; with no other space in it, the break falls at that
      // space, which leaves an empty line.
      {"a line that starts with its only space", a(79) + " " + b(80),
       a(79) + "\n\n" + b(79) + "\n" + b(1)},
      {"a lone CR is a line end and keeps the character after it", "one\rtwo", "one\ntwo"},
      {"tabs count one column each", std::string(79, '\t') + "x", std::string(79, '\t') + "\nx"},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapRemarks(c.editor, CodePage::Utf8), c.host) << c.name;
}

TEST(RemarksWrap, ColumnsCountCharactersAndNoBreakSplitsOne) {
  const std::string e = "\xC3\xA9";          // é, two bytes
  const std::string euro = "\xE2\x82\xAC";   // €, three bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes
  const WrapCase cases[] = {
      {"two-byte characters", times(100, e), times(79, e) + "\n" + times(21, e)},
      {"three-byte characters", times(80, euro), times(79, euro) + "\n" + euro},
      {"four-byte characters", times(81, clef), times(79, clef) + "\n" + times(2, clef)},
      {"a space between multibyte words", times(70, e) + " " + times(20, euro), times(70, e) + "\n" + times(20, euro)},
      {"a multibyte 79th character before a space", times(79, e) + " x", times(79, e) + "\n x"},
      // Bytes that start no valid sequence are characters of their own.
      {"stray continuation bytes", std::string(80, '\x80'), std::string(79, '\x80') + "\n\x80"},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapRemarks(c.editor, CodePage::Utf8), c.host) << c.name;
}

TEST(RemarksWrap, InWindows1252EveryByteIsACharacter) {
  const std::string text(100, '\xE9');
  EXPECT_EQ(WrapRemarks(text, CodePage::Windows1252), std::string(79, '\xE9') + "\n" + std::string(21, '\xE9'));
  // The same bytes read as UTF-8 are invalid sequences, one character each too.
  EXPECT_EQ(WrapRemarks(text, CodePage::Utf8), WrapRemarks(text, CodePage::Windows1252));
  // A valid UTF-8 pair is two characters in Windows-1252.
  EXPECT_EQ(WrapRemarks(times(40, "\xC3\xA9"), CodePage::Windows1252),
            times(39, "\xC3\xA9") + "\xC3\n\xA9");
}

TEST(RemarksWrap, NoLineOfARealisticTextIsLongerThan79Characters) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += (i % 7 == 0 ? "\r\n" : "") + std::string(1 + i % 13, 'x') + " ";
  const std::string out = WrapRemarks(text, CodePage::Utf8);
  std::size_t start = 0;
  while (start <= out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    EXPECT_LE(end - start, kRemarksLineChars) << out.substr(start, end - start);
    start = end + 1;
  }
  // Only breaks were added and only blanks taken away: the words are all there, in order.
  auto words = [](const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  EXPECT_EQ(words(out), words(text));
}

// The rule step by step as the editor's help describes it, one character at a time: position i
// over the input, column c from 1; a CR gives LF; the 79th character is followed by a break, at
// the nearest space among the 78 before it when there is one (the text's end needing none).
std::string StepByStep(const std::string& in) {
  std::string out;
  std::size_t c = 1;
  for (std::size_t i = 0; i < in.size(); ++i, ++c) {
    const bool has_next = i + 1 < in.size();
    if (in[i] == '\r') {
      out += '\n';
      c = 0;
      if (has_next && in[i + 1] == '\n') ++i;
    } else if (c % 79 != 0 || !has_next) {
      out += in[i];
    } else if (in[i + 1] == ' ') {
      out += in[i];
      out += '\n';
      c = 0;
    } else if (in[i + 1] == '\r') {
      out += in[i];
      out += '\n';
      c = 0;
      i += (i + 2 < in.size() && in[i + 2] == '\n') ? 2 : 1;
    } else {
      std::size_t k = 1;
      while (k <= 78 && in[i - k] != ' ') ++k;
      if (k > 78) {
        out += in[i];
        out += '\n';
      } else {
        out.resize(out.size() - k);
        out += '\n';
        i -= k;
      }
      c = 0;
    }
  }
  return out;
}

TEST(RemarksWrap, AgreesWithTheRuleTakenStepByStep) {
  std::mt19937 random(20240611);
  const char pieces[] = {'a', 'b', ' ', ' ', '\r'};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 400);
    while (static_cast<int>(text.size()) < length) {
      const char piece = pieces[random() % sizeof pieces];
      if (piece == '\r') text += random() % 4 ? "\r\n" : "\r";
      else text.append(random() % 3 ? 1 : 1 + random() % 90, piece);
    }
    ASSERT_EQ(WrapRemarks(text, CodePage::Utf8), StepByStep(text)) << "round " << round;
  }
}

}  // namespace
}  // namespace tvx

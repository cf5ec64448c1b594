// Dialogs showing and taking text in every script, as a person sees them: every character an
// installed face has is drawn from it (no box), right-to-left words read from the right, and the
// entry never cuts a character in two at its limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/cairo_dc.h"
#include "prompts/scripted_call.h"
#include "support/font_coverage.h"
#include "support/scratch_dir.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScratchDir;
using testing::TestInstallation;

struct Sample {
  const char* name;
  const char* text;
};
const Sample kSamples[] = {
    {"the mixed message", "Pompe P-101 — 10 €, 日本語テキスト, العربية, עברית, Ελληνικά"},
    {"Japanese", "配管の見積もり"},
    {"Arabic", "تكلفة المضخة"},
    {"Hebrew", "עלות המשאבה"},
    {"Greek", "Κόστος αντλίας"},
    {"combining marks", "Pro\xCC\x81jekt a\xCC\x88 n\xCC\x83"},
    {"emoji", "Fertig 😀 ❤\xEF\xB8\x8F"},
};

TEST(InternationalText, TheConfirmBoxDrawsEveryCharacterSomeFaceHas) {
  TestInstallation inst;
  ScratchDir dir;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const std::string png = dir.file("confirm.png");
    const std::uint64_t before = gdi::CairoDC::boxes_drawn();
    const int16_t r = RunScripted("dialog \"Check\"\nsnapshot \"" + png + "\"\nkey Enter\n",
                                  [&] { return tvx_dlgs_confirm(nullptr, "Check", s.text); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gdi::CairoDC::boxes_drawn() - before, testing::expected_boxes(s.text));
    EXPECT_GT(ScratchDir::read(png).size(), 1000u);
  }
}

TEST(InternationalText, ABoxIsDrawnOnlyForACharacterNoFaceHas) {
  TestInstallation inst;
  ScratchDir dir;
  // U+10FFFD: a private use character no installed face has.
  const std::string text = "Code \xF4\x8F\xBF\xBD";
  ASSERT_EQ(testing::expected_boxes(text), 1u);
  const std::uint64_t before = gdi::CairoDC::boxes_drawn();
  RunScripted("dialog \"Check\"\nsnapshot \"" + dir.file("box.png") + "\"\nkey Enter\n",
              [&] { return tvx_dlgs_confirm(nullptr, "Check", text.c_str()); });
  EXPECT_EQ(gdi::CairoDC::boxes_drawn() - before, 1u);
}

TEST(InternationalText, TheEntryTakesTypedTextInEveryScriptAndCutsOnlyBetweenCharacters) {
  TestInstallation inst;
  ScratchDir dir;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    std::vector<char> value(256, '\0');
    const std::uint64_t before = gdi::CairoDC::boxes_drawn();
    const int16_t r = RunScripted(std::string("dialog \"Enter Name\"\ntype 1059 \"") + s.text + "\"\nsnapshot \"" +
                                      dir.file("entry.png") + "\"\nkey Enter\n",
                                  [&] { return tvx_dlgs_get_value(nullptr, 200, "Enter Name", s.text, value.data()); });
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(value.data(), s.text);
    // The prompt and the entry both show the text.
    EXPECT_EQ(gdi::CairoDC::boxes_drawn() - before, 2 * testing::expected_boxes(s.text));
  }
  // At a limit of 4 bytes a pasted "e" with its acute (3 bytes) after "ab" does not fit whole:
  // the "e" stays out rather than losing its mark. Typed, the mark is one more character that
  // does not fit.
  std::vector<char> value(8, '\0');
  RunScripted("dialog \"Enter Name\"\ntype 1059 \"ab\"\nsend 1059 EM_REPLACESEL 1 \"e\xCC\x81x\"\nkey Enter\n",
              [&] { return tvx_dlgs_get_value(nullptr, 4, "Enter Name", "Name:", value.data()); });
  EXPECT_STREQ(value.data(), "ab");
  RunScripted("dialog \"Enter Name\"\ntype 1059 \"abe\xCC\x81\"\nkey Enter\n",
              [&] { return tvx_dlgs_get_value(nullptr, 4, "Enter Name", "Name:", value.data()); });
  EXPECT_STREQ(value.data(), "abe");
}

}  // namespace
}  // namespace tvx

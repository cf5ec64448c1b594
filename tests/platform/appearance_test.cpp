// The schemes a desktop can choose, and how readable each one's text is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/theme.h"
#include "platform/user/appearance.h"
#include "support/scoped_env.h"

namespace tvx {
namespace {

using gdi::theme::Palette;
using gdi::theme::Scheme;

// Checks how the colours on the screen are chosen and whether text stays readable in them. A
// choice starts from what the desktop reports, an override then replaces single parts of it, and
// the resulting scheme and accent give a palette. The readability test goes through the table of
// text and background pairs, which names palette fields by pointers to members so that one loop
// can check them in any palette. The last test sets the override that the whole process shares,
// and has to clear it again.
struct TextPair {
  const char* what;
  COLORREF Palette::*text;
  COLORREF Palette::*background;
};

// Every pair a painter draws enabled text with. Text of a disabled control is left out, as the
// guidelines leave out inactive parts of an interface.
const TextPair kTextPairs[] = {
    {"text on the dialog", &Palette::text, &Palette::window},
    {"text in a field", &Palette::text, &Palette::view},
    {"text on a button", &Palette::text, &Palette::button},
    {"text on a pressed button", &Palette::text, &Palette::button_pressed},
    {"text on the caption bar", &Palette::text, &Palette::header},
    {"another tab's name", &Palette::text_secondary, &Palette::window},
    {"the default button's text", &Palette::on_accent, &Palette::accent},
    {"the pressed default button's text", &Palette::on_accent, &Palette::accent_pressed},
    {"selected text", &Palette::selection_text, &Palette::selection},
    {"selected text without the focus", &Palette::selection_inactive_text, &Palette::selection_inactive},
};

// Three schemes, seven accents and ten pairs make 210 checks. Having no accent is a case of its
// own, in which the scheme's own colour is used. A new pair of colours in a painter needs a row in
// the table, or its contrast goes unchecked.
TEST(Appearance, EveryTextReadsAtTheGuidelinesLevelInEveryScheme) {
  // Desktop accents from pale to dark: text on each is made readable too.
  const std::vector<std::optional<COLORREF>> accents = {std::nullopt, RGB(0xF6, 0xD3, 0x2D), RGB(0x33, 0xD1, 0x7A),
                                                         RGB(0xE0, 0x1B, 0x24), RGB(0x91, 0x41, 0xAC),
                                                         RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0)};
  for (Scheme scheme : {Scheme::light, Scheme::dark, Scheme::high_contrast})
    for (const auto& accent : accents) {
      const Palette p = gdi::theme::palette_of(scheme, accent);
      for (const TextPair& pair : kTextPairs)
        EXPECT_GE(gdi::theme::contrast_ratio(p.*pair.text, p.*pair.background), 4.5)
            << gdi::theme::scheme_name(scheme) << ", " << pair.what << (accent ? ", a desktop accent" : "");
    }
}

TEST(Appearance, TheContrastRatioIsTheGuidelinesOne) {
  // The ratio is (L1 + 0.05) / (L2 + 0.05) with the lighter luminance on top: white on black is
  // 1.05 / 0.05 = 21, and a colour on itself gives 1.
  EXPECT_DOUBLE_EQ(gdi::theme::contrast_ratio(RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)), 21.0);
  EXPECT_DOUBLE_EQ(gdi::theme::contrast_ratio(RGB(0x77, 0x77, 0x77), RGB(0x77, 0x77, 0x77)), 1.0);
  // This grey has a luminance of about 0.181, so the ratio is 1.05 / 0.231, just above the 4.5
  // that the readability test asks for.
  EXPECT_NEAR(gdi::theme::contrast_ratio(RGB(0xFF, 0xFF, 0xFF), RGB(0x76, 0x76, 0x76)), 4.54, 0.01);
}

TEST(Appearance, TheOverrideWinsPartByPartAndHighContrastKeepsItsAccent) {
  const COLORREF orange = RGB(0xFF, 0x78, 0x00);
  struct Case {
    // Both sides have optional parts, and only a part that is set in the override counts. That
    // makes false different from unset: {.prefer_dark = false} turns a dark desktop light, while
    // {} leaves it dark. High contrast goes before dark and drops the desktop's accent, so orange
    // comes out as no accent.
    DesktopAppearance desktop, override;
    Scheme scheme;
    std::optional<COLORREF> accent;
  } cases[] = {
      {{}, {}, Scheme::light, std::nullopt},
      {{.prefer_dark = true}, {}, Scheme::dark, std::nullopt},
      {{.prefer_dark = true, .accent = orange}, {}, Scheme::dark, orange},
      {{.prefer_dark = true}, {.prefer_dark = false}, Scheme::light, std::nullopt},
      {{.prefer_dark = false}, {.prefer_dark = true}, Scheme::dark, std::nullopt},
      {{.high_contrast = true, .accent = orange}, {}, Scheme::high_contrast, std::nullopt},
      {{.prefer_dark = true}, {.high_contrast = true}, Scheme::high_contrast, std::nullopt},
      {{.high_contrast = true}, {.high_contrast = false}, Scheme::light, std::nullopt},
  };
  // The choice is computed from the two arguments, with no override set, so the cases can't affect
  // one another.
  for (const Case& c : cases) {
    const AppearanceChoice choice = ChooseAppearance(c.desktop, c.override);
    EXPECT_EQ(choice.scheme, c.scheme) << gdi::theme::scheme_name(c.scheme);
    EXPECT_EQ(choice.accent, c.accent) << gdi::theme::scheme_name(c.scheme);
  }
}

TEST(Appearance, TheEnvironmentNamesTheSchemeAndUnknownValuesAreIgnored) {
  struct Case {
    const char* color_scheme;
    const char* contrast;
    // "light" and "normal" give an explicit false rather than nothing, so they can overrule a
    // desktop that asks for the opposite. An unknown word such as "purple" counts as unset.
    std::optional<bool> dark, high;
  } cases[] = {
      {nullptr, nullptr, std::nullopt, std::nullopt}, {"dark", nullptr, true, std::nullopt},
      {"light", "normal", false, false},              {nullptr, "high", std::nullopt, true},
      {"purple", "loud", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Both variables are given in every case, even where the value is none, so that settings of
    // the machine running the test don't leak in.
    testing::scoped_env scheme("TVX_COLOR_SCHEME", c.color_scheme ? std::optional<std::string>(c.color_scheme)
                                                                   : std::nullopt);
    testing::scoped_env contrast("TVX_CONTRAST", c.contrast ? std::optional<std::string>(c.contrast) : std::nullopt);
    const DesktopAppearance a = AppearanceFromEnvironment();
    EXPECT_EQ(a.prefer_dark, c.dark) << (c.color_scheme ? c.color_scheme : "(unset)");
    EXPECT_EQ(a.high_contrast, c.high) << (c.contrast ? c.contrast : "(unset)");
  }
}

TEST(Appearance, AnOverrideSwitchesWhatIsDrawn) {
  SetAppearanceOverride({.prefer_dark = true});
  // Read back through the same functions that give the current colours, which shows that an
  // override takes effect at once.
  EXPECT_EQ(gdi::theme::scheme(), Scheme::dark);
  EXPECT_EQ(gdi::theme::colors().window, gdi::theme::palette_of(Scheme::dark).window);
  SetAppearanceOverride({.high_contrast = true});
  EXPECT_EQ(gdi::theme::colors().text, RGB(0, 0, 0));
  // An empty override clears the parts set before, and the scheme is light again. It must come
  // last, or later tests in the process would start in high contrast.
  SetAppearanceOverride({});
  EXPECT_EQ(gdi::theme::scheme(), Scheme::light);
}

}  // namespace
}  // namespace tvx

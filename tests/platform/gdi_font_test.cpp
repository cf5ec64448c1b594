// Fonts: the Windows dialog faces map to their free metric-compatible faces, real fonts measure
// with Windows' rounding rules, and dialog base units follow Windows' formula.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/cairo_dc.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_metrics.h"
#include "platform/gdi/screen.h"

namespace tvx::gdi {
namespace {

// Checks the face mapping, the measures of real fonts, the dialog base units and the conversion of
// points to pixels against numbers worked out beforehand. Tests that need a certain face ask
// fontconfig for it first and skip, or stop early, where it is missing, so the outcome does not
// hang on the machine's fonts. The base unit tests replace real fonts by fixed metrics whose
// averages are known exactly. The metrics source and the screen scale are shared by the whole
// process, so the tests that change them set them back.
bool installed(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  // Listing returns only families that are present, while matching would return the closest font
  // for any name and make each face look installed. The count is read before the set is destroyed.
  FcFontSet* found = FcFontList(nullptr, pattern, fields);
  bool any = found != nullptr && found->nfont > 0;
  if (found) FcFontSetDestroy(found);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(pattern);
  return any;
}

TEST(FontMapping, DialogFacesMapToMetricCompatibleFaces) {
  struct Case {
    const char* face;
    const char* preferred;
    const char* fallback;
  };
  // Courier New appears in two spellings because face names are looked up without regard to case.
  const Case cases[] = {
      {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
      {"System", "Liberation Sans", "DejaVu Sans"},
      {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
      {"COURIER NEW", "Liberation Mono", "DejaVu Sans Mono"},
  };
  for (const Case& c : cases) {
    const char* expected = installed(c.preferred) ? c.preferred : c.fallback;
    // GTEST_SKIP returns from the test, so the rows after this one are not checked either.
    if (!installed(expected)) GTEST_SKIP() << "neither " << c.preferred << " nor " << c.fallback << " is installed";
    EXPECT_EQ(FontCatalog::instance().mapped_family(c.face), expected) << c.face;
    EXPECT_EQ(FontCatalog::instance().mapped_family(c.face, FW_BOLD), expected) << c.face << " bold";
  }
}

TEST(FontMapping, OtherNamesGoThroughFontconfig) {
  if (!installed("DejaVu Serif")) GTEST_SKIP() << "DejaVu Serif is not installed";
  EXPECT_EQ(FontCatalog::instance().mapped_family("DejaVu Serif"), "DejaVu Serif");
  EXPECT_FALSE(FontCatalog::instance().mapped_family("No Such Face At All").empty())
      << "an unknown face still gets fontconfig's closest font";
}

// Liberation Mono: 2048 units per em, OS/2 win ascent 1705 and descent 615, average width 1229.
// Windows rounds ascent and descent separately at the em size.
TEST(RealFonts, CourierNewMeasuresAsWindowsRoundsLiberationMono) {
  if (!installed("Liberation Mono")) GTEST_SKIP() << "Liberation Mono is not installed";
  struct Case {
    // Negative heights ask for the em height, positive ones for the whole cell, as in a Windows
    // LOGFONT.
    int height;
    TextMetrics expected;
  };
  // For -13: ascent 1705 * 13 / 2048 = 10.82 gives 11, descent 615 * 13 / 2048 = 3.90 gives 4, so
  // the height is 15 and the internal leading 15 - 13 = 2; the width 1229 * 13 / 2048 = 7.80 gives
  // 8. For the cell height 20 the em is 20 * 2048 / (1705 + 615) = 17.66, so ascent 14.70 gives 15
  // and descent 5.30 gives 5.
  const Case cases[] = {
      // The remarks editor's font: 13 px characters.
      {-13, {.tmHeight = 15, .tmAscent = 11, .tmDescent = 4, .tmInternalLeading = 2, .tmExternalLeading = 0,
             .tmAveCharWidth = 8, .tmMaxCharWidth = 8, .tmWeight = 400}},
      // The cost basis list's font: 12 px characters.
      {-12, {.tmHeight = 14, .tmAscent = 10, .tmDescent = 4, .tmInternalLeading = 2, .tmExternalLeading = 0,
             .tmAveCharWidth = 7, .tmMaxCharWidth = 7, .tmWeight = 400}},
      // The printer's default font: 10 points at 600 dpi.
      {-83, {.tmHeight = 94, .tmAscent = 69, .tmDescent = 25, .tmInternalLeading = 11, .tmExternalLeading = 0,
             .tmAveCharWidth = 50, .tmMaxCharWidth = 50, .tmWeight = 400}},
      // A cell height: ascent and descent share exactly what was asked for (em 17.66 units).
      {20, {.tmHeight = 20, .tmAscent = 15, .tmDescent = 5, .tmInternalLeading = 2, .tmExternalLeading = 0,
            .tmAveCharWidth = 11, .tmMaxCharWidth = 11, .tmWeight = 400}},
  };
  for (const Case& c : cases) {
    const RealFont& f = FontCatalog::instance().realize({.height = c.height, .face_name = "Courier New"});
    EXPECT_EQ(f.metrics, c.expected) << c.height;
  }
}

TEST(RealFonts, MeasuringAgreesWithCharacterWidths) {
  auto dc = CairoDC::create_image(10, 10);
  const Font courier({.height = -13, .face_name = "Courier New"});
  const Font sans({.height = -11, .face_name = "MS Sans Serif"});
  for (const Font* font : {&courier, &sans}) {
    dc->select_font(font);
    int widths[256];
    ASSERT_TRUE(dc->get_char_width(0, 255, widths));
    const std::string text = "The quick brown fox, 1234!";
    int sum = 0;
    // The loop variable is unsigned so that a byte can index all 256 entries. The text is ASCII,
    // one byte per character, and the sum matches only if no kerning or fractional advance enters
    // the extent.
    for (unsigned char c : text) sum += widths[c];
    EXPECT_EQ(dc->get_text_extent(text).cx, sum) << font->log_font().face_name;
  }
  // The loop left the sans face selected, so Courier New has to be selected again.
  dc->select_font(&courier);
  if (!installed("Liberation Mono")) return;
  // The printable ASCII range, both ends included: 126 - 32 + 1 = 95 widths.
  int widths[95];
  ASSERT_TRUE(dc->get_char_width(32, 126, widths));
  for (int w : widths) EXPECT_EQ(w, 8) << "a fixed-pitch face";
}

TEST(RealFonts, RealizedFontsAreCachedPerRequest) {
  const LogFont request{.height = -11, .face_name = "MS Sans Serif"};
  const RealFont& first = FontCatalog::instance().realize(request);
  // Addresses are compared, not metrics: an equal request must return the same object, and the
  // reference must stay valid while other fonts are realized.
  EXPECT_EQ(&FontCatalog::instance().realize(request), &first);
  EXPECT_NE(&FontCatalog::instance().realize({.height = -12, .face_name = "MS Sans Serif"}), &first);
}

TEST(DialogBaseUnits, FollowWindowsRoundingOfTheLetterAverage) {
  struct Case {
    int uniform_width;
    int extra_on_z;  // added to the width of 'z' only, to move the average
    int height;
    SIZE units;
  };
  // The 52 letters are summed; x = (sum / 26 + 1) / 2, y = tmHeight.
  const Case cases[] = {
      {6, 0, 13, {6, 13}},   // sum 312: exactly 6
      {7, 0, 15, {7, 15}},
      {6, 26, 13, {7, 13}},  // sum 338, average 6.5: rounds up
      {6, 25, 13, {6, 13}},  // sum 337: rounds down
  };
  // The divisions are integer divisions: 338 / 26 = 13 and (13 + 1) / 2 = 7, but 337 / 26 = 12 and
  // (12 + 1) / 2 = 6.
  for (const Case& c : cases) {
    FixedMetrics m;
    m.char_width = c.uniform_width;
    // An entry here replaces the uniform width, so the extra is added to it. 'z' is one of the 52
    // letters, so the sum grows by exactly the extra.
    m.widths = {{'z', c.uniform_width + c.extra_on_z}};
    m.height = c.height;
    m.ascent = c.height - 2;
    EXPECT_EQ(dialog_base_units({}, FixedFontMetrics(m)), c.units) << c.uniform_width << "+" << c.extra_on_z;
  }
}

TEST(DialogBaseUnits, TheWindowSystemsSourceIsPluggable) {
  FixedMetrics m;
  m.char_width = 9;
  m.height = 21;
  set_font_metrics_source(std::make_shared<FixedFontMetrics>(m));
  EXPECT_EQ(dialog_base_units(log_font_for_points("MS Sans Serif", 8)), (SIZE{9, 21}));
  // A null source brings the real fonts back; without this call the fixed numbers would reach
  // later tests too.
  set_font_metrics_source(nullptr);
  const LogFont sans = log_font_for_points("MS Sans Serif", 8);
  EXPECT_EQ(dialog_base_units(sans), dialog_base_units(sans, RealFontMetrics()));
  EXPECT_EQ(dialog_base_units(sans).cy, RealFontMetrics().text_metrics(sans).tmHeight);
}

TEST(Screen, PointSizesBecomePixelHeightsAtTheScreenResolution) {
  struct Case {
    double scale;
    int points;
    LONG height;
  };
  // Height is points * dpi / 72, rounded: 8 points at 96 dpi are 10.67, so -11; at 192 dpi 21.33,
  // so -21; 10 points at 144 dpi are exactly 20.
  const Case cases[] = {{1.0, 8, -11}, {1.0, 10, -13}, {2.0, 8, -21}, {1.5, 10, -20}};
  for (const Case& c : cases) {
    set_screen_scale(c.scale);
    EXPECT_EQ(log_font_for_points("MS Sans Serif", c.points).height, c.height) << c.scale << " " << c.points;
  }
  set_screen_scale(1.0);
  EXPECT_EQ(screen_dpi(), 96);
  set_screen_scale(0.0);
  EXPECT_EQ(screen_dpi(), 96) << "a nonsensical scale is refused";
}

}  // namespace
}  // namespace tvx::gdi

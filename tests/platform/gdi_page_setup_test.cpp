// Paper by locale and the printer context's page geometry in 600-dpi device units.
#include <gtest/gtest.h>

#include "platform/gdi/page_setup.h"

namespace tvx::gdi {
namespace {

TEST(PageSetup, PaperFollowsTheLocalesTerritory) {
  struct Case {
    const char* locale;
    const char* paper;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "Letter"}, {"fr_CA", "Letter"},   {"es_MX.UTF-8@x", "Letter"}, {"en_PH", "Letter"},
      {"de_DE.UTF-8", "A4"},     {"en_GB.UTF-8", "A4"}, {"C", "A4"},                 {"POSIX", "A4"},
      {"", "A4"},                {"en_USX", "A4"},
  };
  for (const Case& c : cases) EXPECT_EQ(paper_for_locale(c.locale).name, c.paper) << c.locale;
}

TEST(PageSetup, DeviceGeometryAtSixHundredDpi) {
  struct Case {
    PaperSize paper;
    SIZE physical;
    SIZE printable;
  };
  // A quarter-inch border is 150 device units on each side.
  const Case cases[] = {
      {paper_a4(), {4961, 7016}, {4661, 6716}},
      {paper_letter(), {5100, 6600}, {4800, 6300}},
  };
  for (const Case& c : cases) {
    PageSetup setup;
    setup.paper = c.paper;
    EXPECT_EQ(setup.paper_device(), c.physical) << c.paper.name;
    EXPECT_EQ(setup.printable_device(), c.printable) << c.paper.name;
    EXPECT_EQ(setup.offset_device(), (POINT{150, 150})) << c.paper.name;
  }
}

}  // namespace
}  // namespace tvx::gdi

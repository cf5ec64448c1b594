// The X11 backend on a pixmap of the display the tests run on (skipped without a display).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/gdi/cairo_dc.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <cairo.h>

namespace tvx::gdi {
namespace {

TEST(CairoXlib, DrawsOnAPixmapAndFollowsItsSize) {
  // XOpenDisplay(nullptr) takes the display name from DISPLAY, so an unset or empty variable skips
  // the test before Xlib is asked.
  const char* name = std::getenv("DISPLAY");
  Display* display = name && *name ? XOpenDisplay(nullptr) : nullptr;
  if (display == nullptr) GTEST_SKIP() << "no X display";
  const int screen = DefaultScreen(display);
  Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), 64, 48,
                                static_cast<unsigned>(DefaultDepth(display, screen)));
  {
    // The inner block ends the DC's life before the pixmap is freed and the display closed, both
    // of which its drawing surface refers to.
    auto dc = CairoDC::create_xlib(display, pixmap, DefaultVisual(display, screen), 64, 48);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->get_device_caps(HORZRES), 64);
    dc->fill_rect({0, 0, 64, 48}, RGB(255, 255, 255));
    dc->fill_rect({0, 0, 32, 48}, RGB(255, 0, 0));
    // The pixmap itself stays 64 by 48; only the DC's size changes. The edge between red and white
    // at x = 32 is still inside the new width of 40.
    dc->resize(40, 30);
    EXPECT_EQ(dc->get_device_caps(HORZRES), 40);
    EXPECT_EQ(dc->get_device_caps(VERTRES), 30);

    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "gdi-xlib.png";
    ASSERT_TRUE(dc->write_png(png.string()));
    cairo_surface_t* back = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 40);
    cairo_surface_flush(back);
    const unsigned char* data = cairo_image_surface_get_data(back);
    // Cairo stores each pixel as a native-endian 32-bit word with red in bits 16 to 23 and green
    // in bits 8 to 15. Without a stride term these read row 0.
    auto red = [&](int x) { return (*reinterpret_cast<const std::uint32_t*>(data + 4 * x) >> 16) & 0xFF; };
    auto green = [&](int x) { return (*reinterpret_cast<const std::uint32_t*>(data + 4 * x) >> 8) & 0xFF; };
    EXPECT_EQ(red(10), 255u);
    EXPECT_EQ(green(10), 0u);
    // Red is 255 in both halves, so green tells white from red.
    EXPECT_EQ(green(35), 255u);
    cairo_surface_destroy(back);
    std::filesystem::remove(png);
  }
  XFreePixmap(display, pixmap);
  XCloseDisplay(display);
}

}  // namespace
}  // namespace tvx::gdi

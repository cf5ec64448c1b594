// Cairo drawing on images: text lands where it was measured, snapshots become PNG files, and
// the library's pictures draw at any size.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/gdi/cairo_dc.h"
#include "platform/user/messages.h"
#include "platform/user/picture_registry.h"
#include "platform/user/stock_images.h"
#include "resources/images.h"

namespace tvx::gdi {
namespace {

namespace fs = std::filesystem;

// Draws on in-memory Cairo images and judges the result by reading single pixels back. One helper
// unpacks a pixel, and another builds on it to find the horizontal span of dark ink, so text is
// checked by bounds instead of exact glyph shapes, which depend on the installed fonts. The
// snapshot test reads its pixels from the PNG loaded again from disk, which checks drawing and
// writing together. The last test draws nothing and only checks which picture a name, style or
// icon leads to.
struct Pixel {
  int r, g, b, a;
};

// Flushing completes pending drawing before the memory is read directly. The surface must have 4
// bytes per pixel, with alpha in the top byte of a native-endian word, and rows are stride bytes
// apart, which can be more than 4 * width. x and y are not checked against the image size.
Pixel pixel_at(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  auto argb = *reinterpret_cast<const std::uint32_t*>(row + 4 * x);
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
          static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24)};
}

// The columns of the area in which any pixel is darker than mid-grey.
std::pair<int, int> inked_columns(cairo_surface_t* s, const RECT& area) {
  // Both stay -1 when the area has no ink, so callers can tell an empty area from ink in column 0.
  int first = -1, last = -1;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y) {
      Pixel p = pixel_at(s, x, y);
      // The sum is compared with 3 * 128 = 384, so it is the average of the three channels that
      // must be below 128. A background of 240 sums to 720 and is no ink.
      if (p.r + p.g + p.b < 3 * 128) {
        if (first < 0) first = x;
        last = x;
        // One dark pixel settles the column, so the search moves on to the next x.
        break;
      }
    }
  return {first, last};
}

TEST(CairoImage, TextIsDrawnWhereItWasMeasured) {
  auto dc = CairoDC::create_image(300, 40);
  dc->fill_rect({0, 0, 300, 40}, RGB(255, 255, 255));
  const Font font({.height = -13, .face_name = "MS Sans Serif"});
  dc->select_font(&font);
  const std::string text = "Cost Basis: 2020 Q1";
  const SIZE extent = dc->get_text_extent(text);
  // A very small extent would make the bounds below say little.
  ASSERT_GT(extent.cx, 60);
  // The text is measured first and moved afterwards: origin 30 plus x 10 puts its start at column
  // 40, where the ink may begin.
  dc->set_viewport_org(30, 5);
  dc->text_out(10, 0, text);
  auto [first, last] = inked_columns(dc->surface(), {0, 0, 300, 40});
  ASSERT_GE(first, 0) << "no text was drawn";
  EXPECT_GE(first, 40);
  EXPECT_LE(last, 40 + extent.cx);
  // The last letter's ink may end short of its measured width, so three quarters of the extent is
  // enough.
  EXPECT_GE(last, 40 + extent.cx * 3 / 4) << "the ink spans the measured width";
}

TEST(CairoImage, ClippedDrawingStaysInsideTheClip) {
  auto dc = CairoDC::create_image(100, 100);
  dc->fill_rect({0, 0, 100, 100}, RGB(255, 255, 255));
  dc->save_dc();
  dc->intersect_clip_rect(0, 0, 50, 100);
  dc->fill_rect({0, 0, 100, 100}, RGB(0, 0, 0));
  // -1 goes back to the most recent save_dc, which also brings back the clip from before
  // intersect_clip_rect.
  dc->restore_dc(-1);
  // The clip's right edge 50 is excluded, so column 49 is black and column 50 is still white.
  EXPECT_EQ(pixel_at(dc->surface(), 49, 50).r, 0);
  EXPECT_EQ(pixel_at(dc->surface(), 50, 50).r, 255);
  // This square lies wholly outside the old clip, so it appears only if the clip was lifted.
  dc->fill_rect({60, 0, 70, 10}, RGB(0, 0, 0));
  EXPECT_EQ(pixel_at(dc->surface(), 65, 5).r, 0) << "after restore_dc the clip is gone";
}

TEST(CairoImage, SnapshotIsAPngOfWhatWasDrawn) {
  std::string pattern = (fs::path(::testing::TempDir()) / "gdi-png-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  auto dc = CairoDC::create_image(160, 80);
  dc->fill_rect({0, 0, 160, 80}, RGB(240, 240, 240));
  dc->round_rect({8, 8, 152, 40}, 6, {.fill = RGB(0, 103, 192), .stroke = RGB(0, 60, 120)});
  dc->circle({24, 60}, 10, {.fill = RGB(255, 255, 255), .stroke = RGB(80, 80, 80)});
  dc->draw_image(stock_image(StockImage::error), {120, 44, 152, 76});
  RECT label{40, 48, 110, 72};
  dc->draw_text("&Print", &label, DT_SINGLELINE | DT_VCENTER);

  const fs::path png = dir / "snap.png";
  ASSERT_TRUE(dc->write_png(png.string()));
  cairo_surface_t* back = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 160);
  // The samples avoid edges, where colours blend: (80, 24) is inside the blue tile, (126, 60)
  // inside the error picture and (2, 2) on bare background.
  Pixel tile = pixel_at(back, 80, 24), icon = pixel_at(back, 126, 60), face = pixel_at(back, 2, 2);
  EXPECT_EQ(face.r, 240);
  EXPECT_LT(tile.r, 40);
  EXPECT_GT(tile.b, 150);
  EXPECT_GT(icon.r, 150) << "the error symbol is red";
  EXPECT_LT(icon.g, 100);
  // The area lies between the circle, which ends near x 34, and the picture, which starts at 120,
  // so dark pixels in it come from the label. With no ink, first is -1 and the check fails.
  EXPECT_GE(inked_columns(back, {40, 48, 110, 72}).first, 40) << "the label was drawn";
  cairo_surface_destroy(back);
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u) << "only the PNG, no temporary file";
  fs::remove_all(dir);
}

TEST(LibraryImages, EveryPictureDrawsAtItsSizeAndDoubleIt) {
  const Image* all[] = {&library_image(ImageId::Icon130),        &library_image(ImageId::Icon3014),
                        &library_image(ImageId::PictureImcTvx),  &library_image(ImageId::Bitmap3011),
                        &library_image(ImageId::PictureAboutBox), &stock_image(StockImage::error),
                        &stock_image(StockImage::warning),       &stock_image(StockImage::information),
                        &stock_image(StockImage::question)};
  for (const Image* picture : all) {
    const Image& image = *picture;
    for (int scale : {1, 2}) {
      const SIZE size{image.natural_size().cx * scale, image.natural_size().cy * scale};
      auto dc = CairoDC::create_image(size.cx, size.cy);
      dc->draw_image(image, {0, 0, size.cx, size.cy});
      int painted = 0, opaque = 0;
      for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
          int a = pixel_at(dc->surface(), x, y).a;
          painted += a > 0;
          opaque += a == 255;
        }
      // Icons have transparent parts, so only a third of the area must be painted.
      EXPECT_GT(painted, size.cx * size.cy / 3) << image.name() << " x" << scale;
      // A 24-bit picture has no alpha and must cover every pixel, at double size as well, where
      // scaling could leave its edges partly transparent.
      if (image.bits_per_pixel() == 24) EXPECT_EQ(opaque, size.cx * size.cy) << image.name() << " is a bitmap";
    }
  }
  EXPECT_EQ(library_image(ImageId::Bitmap3011).natural_size(), (SIZE{32, 32}));
  EXPECT_EQ(library_image(ImageId::Bitmap3011).bits_per_pixel(), 24);
}

TEST(LibraryImages, FoundByResourceNameAndMessageBoxStyle) {
  // FindPicture looks among registered pictures, so registration comes before the lookups.
  RegisterLibraryPictures();
  struct Case {
    const char* resource;
    const Image* image;
  };
  // A number is found with or without "#", letter case in names doesn't matter, and an unknown
  // number gives nullptr. The comparison is by address, so FindPicture must return the library's
  // own object and not a copy.
  const Case cases[] = {{"#130", &library_image(ImageId::Icon130)},
                        {"3014", &library_image(ImageId::Icon3014)},
                        {"#3011", &library_image(ImageId::Bitmap3011)},
                        {"IMC_TVX", &library_image(ImageId::PictureImcTvx)},
                        {"imc_tvx", &library_image(ImageId::PictureImcTvx)},
                        {"AboutBox", &library_image(ImageId::PictureAboutBox)},
                        {"#999", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(FindPicture(c.resource), c.image) << c.resource;
  struct Style {
    UINT style;
    std::optional<StockImage> image;
  };
  // Button flags are mixed in to show that only the icon part of the style counts. MB_ICONWARNING
  // and MB_ICONEXCLAMATION are the same value, so both give the warning picture.
  const Style styles[] = {{MB_ICONERROR | MB_OK, StockImage::error},
                          {MB_ICONWARNING | MB_YESNO, StockImage::warning},
                          {MB_ICONEXCLAMATION, StockImage::warning},
                          {MB_ICONINFORMATION, StockImage::information},
                          {MB_ICONQUESTION, StockImage::question},
                          {MB_OK, std::nullopt}};
  for (const Style& s : styles) EXPECT_EQ(message_box_image(s.style), s.image) << s.style;
  EXPECT_EQ(stock_image_of_icon(IDI_HAND), StockImage::error);
  EXPECT_EQ(stock_image_of_icon(IDI_ASTERISK), StockImage::information);
  // 130 names one of the library's own icons, and those have no stock picture.
  EXPECT_EQ(stock_image_of_icon(130), std::nullopt);
}

}  // namespace
}  // namespace tvx::gdi

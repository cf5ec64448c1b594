// The gallery: every dialog drawn headless into its own PNG file, closed without a lasting effect.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gallery/gallery.h"
#include "support/scratch_dir.h"
#include "support/script_session.h"

namespace tvx {
namespace {

// Whether the file is a PNG image that shows something: more than one colour.
bool is_drawn_png(const std::string& file) {
  // On a missing or broken file cairo returns a surface in an error state, not null, so the status
  // is checked before the pixels are read and the destroy call is right on both paths.
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  bool drawn = false;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The top left pixel is the reference, and one pixel that differs from it is enough. A picture
    // filled with a single colour gives false.
    const auto first = *reinterpret_cast<const std::uint32_t*>(data);
    for (int y = 0; y < h && !drawn; ++y)
      for (int x = 0; x < w && !drawn; ++x)
        drawn = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) != first;
  }
  cairo_surface_destroy(s);
  return drawn;
}

// The mean brightness (0 to 255) of a PNG picture's pixels.
double mean_brightness(const std::string& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  double sum = 0;
  long count = 0;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x, ++count) {
        // Rows are found by the stride, which counts bytes and may be larger than 4 * w.
        const auto p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
        // The top byte is left out, and the three colour bytes weigh the same: 0xFFFF0000 adds 255
        // / 3 = 85.
        sum += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
      }
  }
  cairo_surface_destroy(s);
  // No mean can be negative, so -1 marks a file that gave no pixels and also avoids dividing by
  // zero.
  return count ? sum / count : -1;
}

TEST(Gallery, DrawsEveryDialogIntoItsOwnPictureInEachSchemeAndChangesNothing) {
  testing::TestInstallation installation;
  testing::ScratchDir out;
  const std::string dir = out.file("pictures/new");  // made on the way
  std::vector<gallery::GalleryPicture> told;
  EXPECT_EQ(gallery::DrawGallery(dir, [&](const gallery::GalleryPicture& p) { told.push_back(p); }), 0);

  const std::vector<gallery::GalleryEntry>& entries = gallery::GalleryEntries();
  const std::vector<std::string> dirs = {dir, dir + "/dark", dir + "/high-contrast"};
  // This has to stop the test on a mismatch, because the loop below indexes told by position.
  ASSERT_EQ(told.size(), entries.size() * dirs.size());
  std::set<std::string> files;
  for (std::size_t d = 0; d < dirs.size(); ++d)
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string file = gallery::GalleryFile(dirs[d], entries[i]);
      // Pictures are expected one directory after another, in entry order within each. With 10
      // entries, entry 3 of the dark directory is told[1 * 10 + 3].
      EXPECT_EQ(told[d * entries.size() + i].file, file);
      EXPECT_EQ(told[d * entries.size() + i].error, "") << file;
      EXPECT_TRUE(is_drawn_png(file)) << file;
      files.insert(file);
    }
  // The set keeps equal paths once, so a shared file name makes it smaller than told.
  EXPECT_EQ(files.size(), told.size()) << "two entries draw into the same file";
  EXPECT_TRUE(files.count(dir + "/119-confirm.png"));
  // The dark scheme is drawn dark, and the light one light.
  EXPECT_LT(mean_brightness(dir + "/dark/119-confirm.png"), 80);
  EXPECT_GT(mean_brightness(dir + "/119-confirm.png"), 180);
  EXPECT_GT(mean_brightness(dir + "/high-contrast/119-confirm.png"), 180);
  // Every dialog was cancelled: the drive prompt stored no drive.
  EXPECT_FALSE(std::filesystem::exists(installation.dir().file("profile.ini")));
}

TEST(Gallery, ADirectoryThatCannotBeMadeDrawsNothing) {
  testing::ScratchDir out;
  // A regular file stands where the parent directory would have to be, so "sub" cannot be created
  // below it.
  const std::string blocker = out.write("file", "not a directory");
  bool told = false;
  EXPECT_EQ(gallery::DrawGallery(blocker + "/sub", [&](const gallery::GalleryPicture&) { told = true; }), -1);
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace tvx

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
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  bool drawn = false;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const auto first = *reinterpret_cast<const std::uint32_t*>(data);
    for (int y = 0; y < h && !drawn; ++y)
      for (int x = 0; x < w && !drawn; ++x)
        drawn = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) != first;
  }
  cairo_surface_destroy(s);
  return drawn;
}

TEST(Gallery, DrawsEveryDialogIntoItsOwnPictureAndChangesNothing) {
  testing::TestInstallation installation;
  testing::ScratchDir out;
  const std::string dir = out.file("pictures/new");  // made on the way
  std::vector<gallery::GalleryPicture> told;
  EXPECT_EQ(gallery::DrawGallery(dir, [&](const gallery::GalleryPicture& p) { told.push_back(p); }), 0);

  const std::vector<gallery::GalleryEntry>& entries = gallery::GalleryEntries();
  ASSERT_EQ(told.size(), entries.size());
  std::set<std::string> files;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string file = gallery::GalleryFile(dir, entries[i]);
    EXPECT_EQ(told[i].file, file);
    EXPECT_EQ(told[i].error, "") << file;
    EXPECT_TRUE(is_drawn_png(file)) << file;
    files.insert(file);
  }
  EXPECT_EQ(files.size(), entries.size()) << "two entries draw into the same file";
  EXPECT_TRUE(files.count(dir + "/119-confirm.png"));
  // Every dialog was cancelled: the drive prompt stored no drive.
  EXPECT_FALSE(std::filesystem::exists(installation.dir().file("profile.ini")));
}

TEST(Gallery, ADirectoryThatCannotBeMadeDrawsNothing) {
  testing::ScratchDir out;
  const std::string blocker = out.write("file", "not a directory");
  bool told = false;
  EXPECT_EQ(gallery::DrawGallery(blocker + "/sub", [&](const gallery::GalleryPicture&) { told = true; }), -1);
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace tvx

// The gallery: every dialog of the library, shown with sample data and drawn into a PNG file
// DIR/<id>-<name>.png, to look at the library as a person sees it. Each entry runs headless under
// a script: the actions that bring its window into the state shown (often none), a snapshot,
// then the actions that close the window without changing anything lasting.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/appearance.h"

namespace tvx::gallery {

struct GalleryEntry {
  // The dialog's template number ("119"), or for a window without one what it is ("msgbox",
  // "menu", "sample").
  std::string_view id;
  std::string_view name;
  // Script lines before the snapshot and after it (docs/script.md).
  std::string_view before;
  std::string_view after;
  // Shows the window with sample inputs; returns when the script has closed it.
  void (*show)();
};

// Every entry, in the order the gallery draws them: one row per dialog.
const std::vector<GalleryEntry>& GalleryEntries();

// The folder a scheme's pictures go to.
std::string SchemeDir(const std::string& dir, gdi::theme::Scheme scheme);

// The file an entry draws into.
std::string GalleryFile(const std::string& dir, const GalleryEntry& entry);

struct GalleryPicture {
  std::string file;
  std::string error;  // empty when the picture was drawn
};
// Draws every entry in each scheme, telling each picture as it is done: the light scheme into dir
// (made when missing), the dark and high-contrast ones into its folders "dark" and
// "high-contrast". Returns the number of pictures that failed, or -1 when a folder cannot be made.
int DrawGallery(const std::string& dir, const std::function<void(const GalleryPicture&)>& done = {});

}  // namespace tvx::gallery

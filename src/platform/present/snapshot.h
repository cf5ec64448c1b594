// Snapshots: a top-level window drawn as a person sees it (frame, caption bar, controls, and the
// popups that belong to it at that moment: a dropped combo list, every open level of a menu)
// into an image, and from there into a PNG file. They back the scripted user's "snapshot" action.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/cairo_dc.h"
#include "platform/types.h"

namespace tvx {

// The top-level windows a snapshot of top shows, in the order they are drawn, and the screen
// rectangle that holds them all.
struct SnapshotScene {
  std::vector<HWND> windows;
  RECT bounds{};
};
SnapshotScene SnapshotSceneOf(HWND top);

// The scene drawn on a transparent image the size of its bounds (nullptr for no window).
std::unique_ptr<gdi::CairoDC> DrawSnapshot(HWND top);
// Draws the scene into a PNG file (written through a temporary file renamed over it). Returns an
// empty string on success, else why it failed.
std::string WriteSnapshotPng(HWND top, const std::string& png_path);

}  // namespace tvx

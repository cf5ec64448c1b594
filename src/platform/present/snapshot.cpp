/*
 * Gathers the windows that appear together on screen, paints them into one image at their relative
 * places, and can save it as a PNG. WriteSnapshotPng calls DrawSnapshot, which calls
 * SnapshotSceneOf. List order is paint order, so a later window covers an earlier one.
 */
#include "platform/present/snapshot.h"

#include <algorithm>

#include "platform/user/builtin_classes.h"
#include "platform/user/paint.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

bool shown_top_level(HWND h) {
  WindowRecord* w = FindWindowRecord(h);
  return w && w->top_level() && !w->destroying && (w->style & WS_VISIBLE);
}

bool is_class(HWND h, const char* class_name) {
  WindowRecord* w = FindWindowRecord(h);
  return w && w->class_name == class_name;
}

RECT united(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

SnapshotScene SnapshotSceneOf(HWND top) {
  SnapshotScene scene;
  WindowRecord* w = FindWindowRecord(top);
  if (!w) return scene;
  top = GetAncestorTop(top);
  if (is_class(top, kMenuClass)) {
    // A menu shows with every open level: the levels are the menu windows up at the moment.
    for (HWND h : GetTopLevelWindows())
      if (shown_top_level(h) && is_class(h, kMenuClass)) scene.windows.push_back(h);
  } else {
    scene.windows.push_back(top);
    // A dropped combo list lies over its dialog.
    for (HWND h : GetTopLevelWindows())
      if (h != top && shown_top_level(h) && is_class(h, kComboLBoxClass) && GetParent(h) == top)
        scene.windows.push_back(h);
  }
  // A menu that is hidden or being destroyed passes no filter above; front() below needs one
  // entry.
  if (scene.windows.empty()) scene.windows.push_back(top);
  // Starting from the empty rectangle would stretch the bounds to the screen's origin.
  GetWindowRect(scene.windows.front(), &scene.bounds);
  for (HWND h : scene.windows) {
    RECT r{};
    GetWindowRect(h, &r);
    scene.bounds = united(scene.bounds, r);
  }
  return scene;
}

std::unique_ptr<gdi::CairoDC> DrawSnapshot(HWND top) {
  // Without a window the scene would be empty; null becomes the writer's "no window to draw".
  if (!IsWindow(top)) return nullptr;
  SnapshotScene scene = SnapshotSceneOf(top);
  auto dc = gdi::CairoDC::create_image(scene.bounds.width(), scene.bounds.height());
  for (HWND h : scene.windows) {
    RECT r{};
    GetWindowRect(h, &r);
    // With a dialog at left 100 and its list at 90, bounds.left is 90, so the dialog paints at x
    // 10.
    dc->set_viewport_org(r.left - scene.bounds.left, r.top - scene.bounds.top);
    PaintWholeWindow(h, *dc);
  }
  // Otherwise the caller would inherit the last window's offset.
  dc->set_viewport_org(0, 0);
  return dc;
}

std::string WriteSnapshotPng(HWND top, const std::string& png_path) {
  if (png_path.empty()) return "no file named";
  std::unique_ptr<gdi::CairoDC> dc = DrawSnapshot(top);
  if (!dc) return "no window to draw";
  if (!dc->write_png(png_path)) return "cannot write " + png_path;
  return {};
}

}  // namespace tvx

/*
 * Keeps the live solid brushes in a map keyed by each brush's own address, so a handle is only
 * looked up, not followed; one that is unknown or already deleted gets FALSE or no colour.
 */
#include "platform/gdi/brush.h"

#include <map>
#include <memory>

namespace tvx {
namespace {

std::map<HBRUSH, std::unique_ptr<gdi::Brush>>& brushes() {
  static std::map<HBRUSH, std::unique_ptr<gdi::Brush>> live;
  return live;
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<gdi::Brush>(gdi::Brush{color});
  HBRUSH handle = brush.get();
  brushes().emplace(handle, std::move(brush));
  return handle;
}

BOOL DeleteObject(HBRUSH brush) { return brushes().erase(brush) ? TRUE : FALSE; }

std::optional<COLORREF> BrushColor(HBRUSH brush) {
  auto it = brushes().find(brush);
  if (it == brushes().end()) return std::nullopt;
  return it->second->color;
}

}  // namespace tvx

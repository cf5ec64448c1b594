// Where a top-level dialog opens on a desktop of one or more monitors: the arithmetic, apart from
// the window system and the presenter that answer where the owner is and what the monitors are.
#pragma once
#include <optional>
#include <vector>

#include "platform/types.h"

namespace tvx {

// The work area of the monitor a rectangle lies on: the one it overlaps most, else the nearest
// one (a rectangle off every screen), else the primary (the first). An empty list gives nullopt.
std::optional<RECT> WorkAreaFor(const RECT& reference, const std::vector<RECT>& work_areas);

// The window moved (never resized) to lie inside the work area; a window larger than the area
// keeps its top-left corner in it, so that the caption stays within reach.
RECT KeepInside(const RECT& window, const RECT& work_area);

// The window centred in the work area (its top-left corner kept in it).
RECT CentreIn(const RECT& window, const RECT& work_area);

}  // namespace tvx

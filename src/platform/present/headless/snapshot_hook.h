// Drawing a window into a PNG file for the scripted user's "snapshot". The drawing code sets the
// hook; until it does, a snapshot reports that drawing is not available.
#pragma once
#include <functional>
#include <string>

#include "platform/types.h"

namespace tvx {

// Draws the top-level window and its controls into the PNG file. Returns an empty string on
// success, else why it failed.
using SnapshotHook = std::function<std::string(HWND hwnd, const std::string& png_path)>;

// Replaces the hook (an empty one removes it); returns the previous one.
SnapshotHook SetSnapshotHook(SnapshotHook hook);
const SnapshotHook& CurrentSnapshotHook();

}  // namespace tvx

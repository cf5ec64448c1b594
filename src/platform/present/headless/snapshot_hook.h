// Drawing a window into a PNG file for the scripted user's "snapshot". The hook starts as the
// painting pass's snapshot (platform/present/snapshot.h); tests may replace it, and an empty hook
// makes a snapshot report that drawing is not available.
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

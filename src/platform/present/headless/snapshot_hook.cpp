#include "platform/present/headless/snapshot_hook.h"

#include "platform/present/snapshot.h"

namespace tvx {
namespace {

SnapshotHook& hook() {
  // Drawing is at hand from the start: the painting pass draws the window into the file.
  static SnapshotHook h = WriteSnapshotPng;
  return h;
}

}  // namespace

SnapshotHook SetSnapshotHook(SnapshotHook h) {
  SnapshotHook previous = std::move(hook());
  hook() = std::move(h);
  return previous;
}

const SnapshotHook& CurrentSnapshotHook() { return hook(); }

}  // namespace tvx

#include "platform/present/headless/snapshot_hook.h"

namespace tvx {
namespace {

SnapshotHook& hook() {
  static SnapshotHook h;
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

// The ATK object of one node: an AtkObject whose role, name, states, children and relations are
// asked of the library's model each time; the interfaces it implements (AtkComponent always,
// AtkAction, AtkText, AtkEditableText, AtkSelection, AtkWindow) follow what the node is, one
// GType per combination.
#pragma once
#include <string>
#include <vector>

// Before GLib's headers, whose TRUE and FALSE macros would clash with the window system's names.
#include "platform/accessibility/accessibility_bridge.h"

#include <atk/atk.h>

namespace tvx::accessibility::atk {

// The objects' source of truth and the cache that maps nodes to objects.
class ObjectSource {
 public:
  virtual ~ObjectSource() = default;
  virtual Model& model() = 0;
  // The object of a node (made on first use; the cache holds a reference); nullptr when the
  // node is gone. The application's object for a top-level node's parent.
  virtual AtkObject* object_of(NodeId node) = 0;
  virtual AtkObject* root() = 0;
};

// What the object remembers of its node: what it last reported, for the events.
struct NodeRecord {
  NodeId node;
  bool is_root = false;
  NodeInfo reported;
  std::vector<NodeId> children;  // as last reported (valid once children_known)
  bool children_known = false;
  std::string name;         // the storage get_name hands out
  std::vector<std::string> action_names;
};

// Sets the source every object asks (once, before any object is made).
void SetObjectSource(ObjectSource* source);

// A new object for a node (with a floating-free reference the caller owns); the root when
// is_root. Its record is filled from the model.
AtkObject* NewNodeObject(NodeId node, bool is_root);
NodeRecord* RecordOf(AtkObject* object);

AtkRole AtkRoleOf(Role role);
// The ATK states of the bits.
std::vector<AtkStateType> AtkStatesOf(std::uint32_t states);

}  // namespace tvx::accessibility::atk

// The interface between the library and the module that puts its windows on the accessibility
// bus (src/platform/accessibility/atk, built as a module of its own and loaded only when a bus
// runs). The library describes (Model); the module exports and tells what changed (Bridge).
// Both sides are built from the same tree: the module refuses a version other than its own.
#pragma once
#include <poll.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/accessible_node.h"

namespace tvx::accessibility {

inline constexpr int kBridgeVersion = 2;
inline constexpr const char* kBridgeEntryPoint = "tvx_accessibility_bridge_open";

class Model {
 public:
  virtual ~Model() = default;
  virtual std::string application_name() = 0;
  virtual std::vector<NodeId> top_levels() = 0;
  virtual bool exists(NodeId node) = 0;
  virtual std::vector<NodeId> children(NodeId node) = 0;
  virtual std::optional<NodeId> parent(NodeId node) = 0;
  virtual int child_count(NodeId node) = 0;
  virtual std::optional<NodeId> child_at(NodeId node, int index) = 0;
  virtual int index_in_parent(NodeId node) = 0;
  virtual NodeInfo describe(NodeId node) = 0;
  virtual RECT extents(NodeId node) = 0;
  virtual unsigned interfaces(NodeId node) = 0;
  // The label that names a control, and the control a label names.
  virtual std::optional<NodeId> labelled_by(NodeId node) = 0;
  virtual std::optional<NodeId> label_for(NodeId node) = 0;

  virtual std::vector<std::string> actions(NodeId node) = 0;
  virtual bool do_action(NodeId node, int index) = 0;
  virtual bool set_text(NodeId node, const std::string& utf8) = 0;
  virtual bool insert_text(NodeId node, const std::string& utf8, int position) = 0;
  virtual bool delete_text(NodeId node, int start, int end) = 0;
  virtual int caret(NodeId node) = 0;
  virtual bool set_caret(NodeId node, int offset) = 0;
  virtual std::vector<int> selected_children(NodeId node) = 0;
  virtual bool select_child(NodeId node, int index) = 0;
  virtual bool deselect_child(NodeId node, int index) = 0;
  virtual bool clear_selection(NodeId node) = 0;
  virtual bool grab_focus(NodeId node) = 0;
};

class Bridge {
 public:
  virtual ~Bridge() = default;
  // The queue ran dry: these windows changed since the last call (their items may have too);
  // focus and active are the window system's now. The bridge compares with what it told before
  // and sends the events.
  virtual void refresh(const std::vector<HWND>& changed, HWND focus, HWND active) = 0;
  // The presenter's poll: the bus's descriptors are added and the timeout shortened when the
  // bus has work due; after the poll, what is ready is served (true when there was any: the
  // queue may have been given messages).
  virtual void prepare(std::vector<pollfd>& fds, int* timeout_ms) = 0;
  virtual bool dispatch(const std::vector<pollfd>& fds) = 0;
};

// The module's one export: connects to the bus; nullptr when it cannot (no bus, another toolkit's
// bridge already in the process, another version).
using BridgeOpen = Bridge* (*)(Model* model, int version);

}  // namespace tvx::accessibility

// The accessible tree, derived from the window system's own records: which windows and items an
// assistive tool sees, with their roles, names (a label names the control it stands before, or
// beside), states and places. No dialog writes anything for it; every control class is
// described here once.
#pragma once
#include <optional>
#include <vector>

#include "platform/accessibility/accessible_node.h"

namespace tvx::accessibility {

// The library's own top-level windows that are shown (host windows and a combo box's dropped
// list, which belongs to its combo box, excluded), in creation order.
std::vector<NodeId> TopLevelNodes();
bool NodeExists(NodeId node);
std::vector<NodeId> ChildrenOf(NodeId node);
// The node that holds it; nullopt for a top-level node (the application holds it).
std::optional<NodeId> ParentOf(NodeId node);
// One child, its count and a node's place among its siblings, each without the list of a
// list's every entry (a tool walks a long list in linear time).
int ChildCount(NodeId node);
std::optional<NodeId> ChildAt(NodeId node, int index);
int IndexInParent(NodeId node);

Role RoleOf(NodeId node);
std::string NameOf(NodeId node);
std::uint32_t StatesOf(NodeId node);
// Content of a text node as UTF-8, a password's masked (one mask character per character).
std::string TextOf(NodeId node);
NodeInfo Describe(NodeId node);
// Where the node is on the screen.
RECT ExtentsOf(NodeId node);
unsigned InterfacesOf(NodeId node);

// An entry of a check list (it toggles), and a read-only multi-line edit that takes Enter (a
// message list opens the line under the caret with it: the key cannot change its text).
bool IsCheckEntry(NodeId node);
bool ActivatesOnEnter(NodeId node);

// The static text that names a control that has no text of its own: the label just before it
// in the dialog's order, else the label on its row to its left (or just above it). nullptr when
// none does. Buttons, labels and windows name themselves.
HWND LabelOf(HWND control);
// The control a label names, nullptr for none.
HWND LabelledBy(HWND label);

// Whether a window takes part in the tree at all (decorative frames and host windows do not).
bool IsAccessibleWindow(HWND hwnd);

// A modal loop runs on the window (told by the presenter, which marks the window modal too).
void SetModal(HWND hwnd, bool modal);

}  // namespace tvx::accessibility

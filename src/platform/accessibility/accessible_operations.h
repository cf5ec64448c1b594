// What an assistive tool may do with a node, each through the path a person's input takes: a
// button is clicked with BM_CLICK (the mouse's press and release), a menu item or a tab with a
// click at its place, a list's entry is selected and the dialog told as by a click, text is set
// with WM_SETTEXT (the control tells its dialog EN_CHANGE).
//
// Clicks are posted: they run when the queue next delivers, after the bus call has been answered,
// as a click that ends the dialog must not destroy the window the call is still about.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility/accessible_node.h"

namespace tvx::accessibility {

// The names of the node's actions ("click", "toggle"), in order.
std::vector<std::string> ActionsOf(NodeId node);
// false when the node has no such action or does not take input now (disabled, hidden).
bool DoAction(NodeId node, int index);

// Text nodes; offsets count characters. All false for a node whose text cannot be changed.
bool SetText(NodeId node, std::string_view utf8);
bool InsertText(NodeId node, std::string_view utf8, int position);
bool DeleteText(NodeId node, int start, int end);
// The caret's character offset (-1 when the node has none) and moving it.
int CaretOf(NodeId node);
bool SetCaret(NodeId node, int offset);

// Containers with selectable children (lists, a menu, tabs): child indexes. A combo box's are
// the indexes of its entries (the items of its list), as a person chooses one in its field.
std::vector<int> SelectedChildren(NodeId container);
// The node of the index-th selected child (a combo box's: the entry's item in its list).
std::optional<NodeId> SelectedNode(NodeId container, int index);
bool SelectChild(NodeId container, int index);
bool DeselectChild(NodeId container, int index);
bool ClearSelection(NodeId container);

// Gives the focus to a control (as the dialog manager does) or activates a top-level window.
bool GrabFocus(NodeId node);

}  // namespace tvx::accessibility

// What the accessibility layer says about one thing on the screen: a window of the window system,
// or an item inside one (a list's entry, a menu's item). Shared by the tree derivation in the
// library and the bridge module that exports it on the accessibility bus.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "platform/user/class_traits.h"

namespace tvx::accessibility {

// A window (item < 0) or the item-th entry of its list or menu. A combo box's list of entries is
// a node of its own (item == kComboList).
struct NodeId {
  HWND hwnd = nullptr;
  int item = -1;
  friend bool operator==(const NodeId&, const NodeId&) = default;
  bool is_window() const { return item < 0 && item != kComboList; }
  static constexpr int kComboList = -2;
};

// The roles, as the window system's class traits name them (platform/user/class_traits.h).
using Role = AccessibleRole;

// States as bits; the bridge maps them to the bus's own.
enum State : std::uint32_t {
  kVisible = 1u << 0,      // the window's own WS_VISIBLE
  kShowing = 1u << 1,      // visible with every window that holds it
  kEnabled = 1u << 2,      // it and its top-level window take input (also "sensitive")
  kFocusable = 1u << 3,
  kFocused = 1u << 4,
  kCheckable = 1u << 5,
  kChecked = 1u << 6,
  kIndeterminate = 1u << 7,
  kSelectable = 1u << 8,
  kSelected = 1u << 9,
  kDefault = 1u << 10,     // the dialog's default push button
  kModal = 1u << 11,       // a modal loop runs on the window
  kEditable = 1u << 12,
  kMultiLine = 1u << 13,
  kSingleLine = 1u << 14,
  kActive = 1u << 15,      // the active top-level window
  kExpandable = 1u << 16,
  kExpanded = 1u << 17,
  kMultiSelectable = 1u << 18,
  kReadOnly = 1u << 19,
};

// What changes as the person (or an assistive tool) works the dialog; the bridge compares it with
// what it reported before to send the events.
struct NodeInfo {
  Role role = Role::panel;
  std::string name;        // UTF-8
  std::uint32_t states = 0;
  std::string text;        // UTF-8, for text nodes: the content (masked for a password)
};

// What a node lets an assistive tool do with it: bits of the bus interfaces it implements.
enum Interface : unsigned {
  kAction = 1u << 0,
  kText = 1u << 1,
  kEditableText = 1u << 2,
  kSelection = 1u << 3,
};

}  // namespace tvx::accessibility

// One action of a user script, as the parser reads it from one line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tvx {

enum class ActionKind {
  dialog,        // wait for a window: caption (text) or template id
  type,          // focus a control as a click would, then type text
  key,           // one key stroke to the focused window
  click,         // click the centre of a control
  dblclick,      // double click a control, a line of an edit or an item of a list
  select,        // pick an item of a list or combo box by its text or index
  check,         // click the check box of a check-list item
  close,         // the close box of the top window
  help,          // the caption's help button
  msgbox,        // answer the message box that is up
  menu,          // choose in the popup menu by item path
  menu_dismiss,  // close the popup menu with no choice
  file,          // answer the file chooser with a path
  file_cancel,
  print,         // answer the printer chooser with a destination
  print_cancel,
  snapshot,      // draw the top window into a PNG file
  send,          // send a message to a control (or the window) and trace the answer
  expect,        // check a control's state
  clipboard,     // put a text on the clipboard, as another program of the desktop would
};

// A key and the modifiers held while it is pressed.
struct KeyStroke {
  UINT vk = 0;
  bool shift = false, ctrl = false, alt = false;
  DWORD character = 0;  // what the stroke types (0: nothing)
};

// How a dblclick or check names its place in the control.
enum class PartKind { whole, line, item };

// An argument of send as the script gives it.
struct SendArgument {
  bool is_text = false;
  std::int64_t number = 0;
  std::string text;
};

// The state an expect line checks.
enum class ExpectProperty { text, checked, enabled, visible, focused, selection };

struct ScriptAction {
  ActionKind kind = ActionKind::close;
  int line = 0;  // 1-based line of the script

  // A control of the top window; for send and expect, target_window means the window itself.
  int control = 0;
  bool target_window = false;

  std::string text;       // caption, typed text, item text, menu path, file, destination, PNG path
  int template_id = -1;   // dialog #N
  PartKind part = PartKind::whole;
  int index = -1;         // line or item (from 0) of dblclick, select and check
  KeyStroke key;
  int answer = 0;         // msgbox: IDOK, IDYES, ...

  // send
  std::string message;
  std::vector<SendArgument> arguments;

  // expect
  ExpectProperty property = ExpectProperty::text;
  bool expect_text = false;  // the expected value is text (else expected_number)
  std::int64_t expected_number = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
  // "line 7: message"
  std::string text() const { return "line " + std::to_string(line) + ": " + message; }
};

struct ParsedScript {
  std::vector<ScriptAction> actions;
  std::vector<ScriptError> errors;
};

}  // namespace tvx

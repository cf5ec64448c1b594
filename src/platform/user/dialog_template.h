// Dialog templates as data: what a resource file's DIALOG statement says, in dialog units.
// The dialog manager turns one into a window and its controls (dialog_manager.h).
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/messages.h"

namespace tvx {

// One control of a template. style is the control's whole style (WS_CHILD is added on creation;
// WS_VISIBLE is not: a control without it starts hidden). Position and size in dialog units,
// relative to the dialog's client area.
struct DialogItemTemplate {
  int id = 0;
  std::string class_name;  // a registered window class ("Button", "Edit", ...)
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = WS_VISIBLE;
  DWORD ex_style = 0;

  // The same control with style bits added or taken away (reads like the template's notes:
  // .with_style(WS_TABSTOP | WS_GROUP), .without_style(WS_VISIBLE)).
  DialogItemTemplate with_style(DWORD bits) const;
  DialogItemTemplate without_style(DWORD bits) const;
};

// A dialog template. The size is the client area's; the position is the window's top-left
// corner, relative to the owner's client area unless DS_ABSALIGN (screen) is set.
struct DialogTemplate {
  int resource_id = 0;  // the template's number in the library's resources, 0 for one made in code
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;
  // Font for the dialog and every control; an empty face means the system font.
  std::string font_face = "MS Sans Serif";
  int font_points = 8;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD ex_style = 0;
  std::vector<DialogItemTemplate> items;
};

// The kinds of control the templates use. A kind gives the window class and the type style
// only (and WS_VISIBLE); a template's notes add tab stops, groups, borders and the rest, so a
// control reads as its row in the template's table.
enum class ControlKind {
  push_button,          // BS_PUSHBUTTON
  default_push_button,  // BS_DEFPUSHBUTTON
  auto_radio_button,    // BS_AUTORADIOBUTTON
  radio_button,         // BS_RADIOBUTTON
  auto_check_box,       // BS_AUTOCHECKBOX
  check_box,            // BS_CHECKBOX
  group_box,            // BS_GROUPBOX
  left_text,            // SS_LEFT (wraps words)
  center_text,          // SS_CENTER
  right_text,           // SS_RIGHT
  icon,                 // SS_ICON (text: the icon, "#130" or a name)
  edit,                 // ES_LEFT
  list_box,             // no style of its own
  combo_box,            // no style of its own (add CBS_DROPDOWNLIST, ...)
  up_down,              // no style of its own
};

// A control of a kind; extra_style is added to the kind's default style.
DialogItemTemplate MakeControl(ControlKind kind, int id, std::string text, int x, int y, int cx, int cy,
                               DWORD extra_style = 0, DWORD ex_style = 0);

// The window class and default style of a kind.
const char* ControlKindClass(ControlKind kind);
DWORD ControlKindStyle(ControlKind kind);

}  // namespace tvx

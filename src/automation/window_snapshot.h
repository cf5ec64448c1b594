// The state of a window and its controls as a person sees it, written as JSON members for the
// trace. Everything is read through the controls' own messages, as a message spy would.
#pragma once
#include <string>
#include <string_view>

#include "common/json_writer.h"
#include "platform/types.h"

namespace tvx {

class WindowSnapshot {
 public:
  // Members of a top-level window: "caption", "template" (null when not known), "class",
  // "controls" (one object each: "id", "kind", "text", "enabled", "visible", "focused", and as
  // the kind has them "checked", "items", "selection", "selected", "checks", "position",
  // "controls" of a child dialog); a popup menu's window adds "menu", its items ("text",
  // "separator", "popup", "checked", "greyed", "highlighted").
  static void write_window(JsonWriter& w, HWND hwnd);
  static void write_control(JsonWriter& w, HWND control);

  // The kind of control a person would name ("button", "default_button", "check", "radio",
  // "group", "edit", "static", "icon", "bitmap", "list", "checklist", "combo", "updown",
  // "dialog"); the class name in lower case for any other window.
  static std::string kind_of(HWND control);
  // The text as shown: a password edit's text is masked, one "*" per character.
  static std::string shown_text(HWND control);
  // The template a dialog was made from, -1 when not known.
  static int template_id(HWND hwnd);
  // Whether the edit shows its text masked.
  static bool is_password(HWND control);
  // One "*" per character of the text.
  static std::string masked(std::string_view text);
  // Overwrites a string that held a secret before it is released.
  static void wipe(std::string& secret);
  // Whether the control, or a window inside it, has the focus.
  static bool has_focus(HWND control);
};

}  // namespace tvx

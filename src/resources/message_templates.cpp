// Templates of the message lists: the error list and the scan and scaling message lists share
// template 135.
#include "resources/dialog_templates.h"

namespace tvx {

void AddMessageTemplates(std::vector<DialogTemplate>& out) {
  using K = ControlKind;
  constexpr DWORD TAB = WS_TABSTOP;
  DialogTemplate t;
  t.resource_id = 135;
  t.caption = "Capital Cost Errors";
  t.cx = 379, t.cy = 145;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  // Visible, caption, system menu, sizing border and minimize box: no pop-up, no modal frame. The
  // controls keep their places when the window is resized.
  t.style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  t.items = {
      MakeControl(K::default_push_button, 1004, "Print", 65, 124, 50, 14, TAB).without_style(WS_VISIBLE),
      MakeControl(K::default_push_button, 1002, "Continue", 131, 124, 50, 14, TAB),
      MakeControl(K::push_button, 1003, "Stop", 197, 124, 50, 14, TAB).without_style(WS_VISIBLE),
      // No horizontal auto-scroll: the list wraps long lines, and so does printing.
      MakeControl(K::edit, 1091, "", 13, 26, 351, 82,
                  ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | TAB),
      // Wider than the 226 units the heading had on Windows: its font there was narrower, and the
      // heading's last word must not wrap out of sight.
      MakeControl(K::left_text, 1103,
                  "The following errors were found during the last Capital cost evaluation :", 13, 12, 351, 8),
      MakeControl(K::left_text, 1109,
                  "Select a component error and press the Edit button to view the relevant component.", 13, 112,
                  276, 8)
          .without_style(WS_VISIBLE),
  };
  out.push_back(std::move(t));
}

}  // namespace tvx

// Templates of the product information dialogs.
#include "resources/dialog_templates.h"

namespace tvx {

// Appends template 3007, filled in field by field; its x, y and ex_style keep DialogTemplate's own
// defaults.
void AddProductTemplates(std::vector<DialogTemplate>& out) {
  using K = ControlKind;
  DialogTemplate t;
  t.resource_id = 3007;
  t.caption = "Show Cost Basis";
  t.cx = 370, t.cy = 150;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DialogItemTemplate bitmap = MakeControl(K::icon, 1179, "#3011", 8, 10, 20, 20);
  // The type is a number, not a set of flags, so the old one must be cleared first: SS_ICON (3) OR
  // SS_BITMAP (14) would give 15, another type.
  bitmap.style = (bitmap.style & ~SS_TYPEMASK) | SS_BITMAP;
  t.items = {
      MakeControl(K::default_push_button, IDOK, "OK", 160, 128, 50, 14, WS_TABSTOP),
      MakeControl(K::left_text, 1181, "Cost Basis: ", 40, 16, 164, 8, WS_GROUP),
      bitmap,
      MakeControl(K::left_text, 1064, "List of Data", 7, 40, 356, 78, SS_SUNKEN | WS_GROUP),
  };
  out.push_back(std::move(t));
}

}  // namespace tvx

/*
 * Maps a window class name to the functions that draw it. The table is built on the first call and
 * lasts as long as the program, so a returned pointer stays good. Hooks that a row leaves out are
 * nullptr, and a caller has to test for that.
 */
#include "platform/user/class_painters.h"

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/button_painter.h"
#include "platform/user/controls/combo_box_painter.h"
#include "platform/user/controls/edit_painter.h"
#include "platform/user/controls/list_box_painter.h"
#include "platform/user/controls/static_painter.h"
#include "platform/user/controls/tab_control_painter.h"
#include "platform/user/controls/up_down_painter.h"
#include "platform/user/dialog_painter.h"
#include "platform/user/menu_painter.h"

namespace tvx {

const ClassPainter* FindClassPainter(std::string_view class_name) {
  // ComboLBox shares the list box's painter but has no field_look. The host class has no row, so
  // looking it up gives nullptr.
  static const ClassPainter kPainters[] = {
      {.class_name = kButtonClass, .paint = PaintButton},
      {.class_name = kEditClass, .paint = PaintEdit, .field_look = EditFieldLook, .scroll_bar = EditScrollBar},
      {.class_name = kStaticClass, .paint = PaintStatic},
      {.class_name = kListBoxClass, .paint = PaintListBox, .field_look = ListBoxFieldLook,
       .scroll_bar = ListBoxScrollBar},
      {.class_name = kComboLBoxClass, .paint = PaintListBox, .scroll_bar = ListBoxScrollBar},
      {.class_name = kComboBoxClass, .paint = PaintComboBox, .after_children = PaintComboBoxBorder},
      {.class_name = kUpDownClass, .paint = PaintUpDown},
      {.class_name = kTabControlClass, .paint = PaintTabControl},
      {.class_name = kDialogClass, .paint = PaintDialogBackground, .background = [] { return gdi::theme::colors().window; }},
      {.class_name = kMenuClass, .paint = PaintMenu, .background = [] { return gdi::theme::colors().view; }},
  };
  // The comparison is exact, case included: "button" does not find the row of "Button".
  for (const ClassPainter& p : kPainters)
    if (p.class_name == class_name) return &p;
  return nullptr;
}

}  // namespace tvx

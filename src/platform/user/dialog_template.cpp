// Control kinds of dialog templates and their resource-compiler default styles.
#include "platform/user/dialog_template.h"

#include <utility>

#include "platform/user/builtin_classes.h"

namespace tvx {

// Works on a copy, so one item can serve as the base of several variants. The bits are only added:
// a button's type is a number in the low bits, and BS_CHECKBOX (2) put onto BS_DEFPUSHBUTTON (1)
// makes 3, which is BS_AUTOCHECKBOX. Clear BS_TYPEMASK with without_style before changing the
// type.
DialogItemTemplate DialogItemTemplate::with_style(DWORD bits) const {
  DialogItemTemplate copy = *this;
  copy.style |= bits;
  return copy;
}

DialogItemTemplate DialogItemTemplate::without_style(DWORD bits) const {
  DialogItemTemplate copy = *this;
  copy.style &= ~bits;
  return copy;
}

// Several kinds share a window class, group boxes being buttons and icons statics;
// ControlKindStyle supplies the bits that tell them apart, so a new kind needs a case in both
// switches.
const char* ControlKindClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button:
    case ControlKind::auto_radio_button:
    case ControlKind::radio_button:
    case ControlKind::auto_check_box:
    case ControlKind::check_box:
    case ControlKind::group_box: return kButtonClass;
    case ControlKind::left_text:
    case ControlKind::center_text:
    case ControlKind::right_text:
    case ControlKind::icon: return kStaticClass;
    case ControlKind::edit: return kEditClass;
    case ControlKind::list_box: return kListBoxClass;
    case ControlKind::combo_box: return kComboBoxClass;
    case ControlKind::up_down: return kUpDownClass;
  }
  // A value without a case above ends up as a static control.
  return kStaticClass;
}

DWORD ControlKindStyle(ControlKind kind) {
  switch (kind) {
    case ControlKind::push_button: return BS_PUSHBUTTON;
    case ControlKind::default_push_button: return BS_DEFPUSHBUTTON;
    case ControlKind::auto_radio_button: return BS_AUTORADIOBUTTON;
    case ControlKind::radio_button: return BS_RADIOBUTTON;
    case ControlKind::auto_check_box: return BS_AUTOCHECKBOX;
    case ControlKind::check_box: return BS_CHECKBOX;
    case ControlKind::group_box: return BS_GROUPBOX;
    case ControlKind::left_text: return SS_LEFT;
    case ControlKind::center_text: return SS_CENTER;
    case ControlKind::right_text: return SS_RIGHT;
    case ControlKind::icon: return SS_ICON;
    case ControlKind::edit: return ES_LEFT;
    // These kinds add no style bits of their own; what they need comes in through MakeControl's
    // extra_style.
    case ControlKind::list_box:
    case ControlKind::combo_box:
    case ControlKind::up_down: return 0;
  }
  return 0;
}

DialogItemTemplate MakeControl(ControlKind kind, int id, std::string text, int x, int y, int cx, int cy,
                               DWORD extra_style, DWORD ex_style) {
  DialogItemTemplate item;
  item.id = id;
  item.class_name = ControlKindClass(kind);
  item.text = std::move(text);
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  // WS_TABSTOP and WS_GROUP are not implied by the kind: without WS_TABSTOP in extra_style,
  // GetNextDlgTabItem passes the control over. As extra_style can only add bits, a control that
  // starts hidden needs without_style(WS_VISIBLE) on the result.
  item.style = WS_VISIBLE | ControlKindStyle(kind) | extra_style;
  item.ex_style = ex_style;
  return item;
}

}  // namespace tvx

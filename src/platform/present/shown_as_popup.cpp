/*
 * Decides by window class first, then by styles: WS_POPUP and WS_EX_TOOLWINDOW must both be set;
 * an unknown handle gives false.
 */
#include "platform/present/shown_as_popup.h"

#include "platform/user/builtin_classes.h"
#include "platform/user/window_record.h"

namespace tvx {

bool ShownAsPopup(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return false;
  if (w->class_name == kMenuClass || w->class_name == kComboLBoxClass) return true;
  return (w->style & WS_POPUP) && (w->ex_style & WS_EX_TOOLWINDOW);
}

}  // namespace tvx

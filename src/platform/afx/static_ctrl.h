// CStatic: the class library's wrapper of a static control (text, icon or picture).
#pragma once
#include "platform/afx/wnd.h"

namespace tvx {

class CStatic : public CWnd {
 public:
  CStatic() = default;
  explicit CStatic(HWND view) : CWnd(view) {}

  // The icon or picture the control shows, by the handle the window system gives images.
  LRESULT SetIcon(LRESULT icon) { return SendMessage(STM_SETICON, static_cast<WPARAM>(icon)); }
  LRESULT GetIcon() const { return SendMessage(STM_GETICON); }
};

}  // namespace tvx

// The dialog's keyboard interface: what IsDialogMessage does with a key that the focused control
// leaves alone. Internal to platform/user.
#pragma once
#include "platform/user/window_system.h"

namespace tvx {

class DialogKeyFilter {
 public:
  // dialog: the dialog IsDialogMessage was called for; msg: a message addressed to it or inside it.
  DialogKeyFilter(HWND dialog, const MSG& msg);

  // Acts on the message when it is a key the dialog takes; false when it must be dispatched.
  bool handle();

 private:
  bool on_key_down();
  bool on_char();
  bool move_tab();
  bool move_in_group();
  bool press_enter();
  bool press_escape();
  bool ask_help();
  // The label whose access key was typed: a button is clicked, a static hands the focus on.
  bool mnemonic(DWORD typed);
  void click(HWND button);

  HWND dialog_;
  const MSG& msg_;
  LRESULT code_ = 0;  // the focused control's WM_GETDLGCODE answer for this message
};

}  // namespace tvx

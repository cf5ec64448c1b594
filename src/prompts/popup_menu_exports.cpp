// The popup selection menu built from the host's marked-up item list.
#include <cstring>

#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "prompts/popmenu.h"
#include "tvxdlg32.h"

using namespace tvx;

extern "C" {

// chosenText has room for the longest item text and its terminator (no item text is longer than
// items): a null buffer has room for nothing and shows no menu.
TVX_API int16_t tvx_dlgs_dropdown_select(tvx_hwnd hwndOwner, uintptr_t reserved, const char* items, char* chosenText,
                                         int32_t x, int32_t y) {
  if (!chosenText) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    Popmenu menu(hwndOwner, reserved, items, x, y);
    const CString& chosen = menu.TrackAndChoose();
    // A menu that could not be shown was not dismissed either: the host's buffer stays.
    if (!menu.WasShown()) return 0;
    std::memcpy(chosenText, chosen.c_str(), chosen.size() + 1);
    return chosen.empty() ? 0 : 1;
  });
}

}  // extern "C"

// The tab control ("SysTabControl32"): a row of tabs of which one is selected, the strip a
// property sheet shows its pages' captions in.
// It answers the tab control's messages (TCM_*) and, when the user clicks a tab or moves with the
// arrow keys, asks the parent first (TCN_SELCHANGING, a nonzero answer refuses) and then tells it
// (TCN_SELCHANGE). Selecting from code (TCM_SETCURSEL) tells nobody.
#pragma once
#include <string>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/window_record.h"

namespace tvx {

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4, TCM_GETITEM = TCM_FIRST + 5, TCM_INSERTITEM = TCM_FIRST + 7,
               TCM_DELETEALLITEMS = TCM_FIRST + 9, TCM_GETITEMRECT = TCM_FIRST + 10,
               TCM_GETCURSEL = TCM_FIRST + 11, TCM_SETCURSEL = TCM_FIRST + 12, TCM_HITTEST = TCM_FIRST + 13;
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551), TCN_SELCHANGING = static_cast<UINT>(-552);
constexpr UINT TCIF_TEXT = 0x0001;

struct TCITEM {
  UINT mask = TCIF_TEXT;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  char* pszText = nullptr;  // TCM_INSERTITEM: the label; TCM_GETITEM: a buffer of cchTextMax bytes
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

struct TCHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
};

class TabControl : public WindowExtra {
 public:
  static TabControl* of(HWND hwnd);
  static LRESULT window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // What a painter and a script read.
  const std::vector<std::string>& labels() const { return labels_; }
  int selected() const { return selected_; }
  bool focused() const { return focused_; }
  // The tab's rectangle in the strip's client coordinates (empty for a bad index).
  RECT tab_rect(HWND hwnd, int index) const;

 private:
  LRESULT insert_item(HWND hwnd, WPARAM wp, LPARAM lp);
  LRESULT get_item(WPARAM wp, LPARAM lp) const;
  LRESULT delete_all(HWND hwnd);
  LRESULT get_item_rect(HWND hwnd, WPARAM wp, LPARAM lp) const;
  LRESULT set_cur_sel(HWND hwnd, WPARAM wp);
  LRESULT hit_test(HWND hwnd, LPARAM lp) const;
  LRESULT on_button_down(HWND hwnd, LPARAM lp);
  LRESULT on_create(HWND hwnd);
  LRESULT on_key_down(HWND hwnd, WPARAM wp);
  LRESULT on_focus(HWND hwnd, bool focused);
  int tab_at(HWND hwnd, POINT client) const;
  // The user picks a tab: the parent may refuse; true when the selection changed.
  bool user_select(HWND hwnd, int index);

  std::vector<std::string> labels_;
  int selected_ = -1;
  bool focused_ = false;
};

}  // namespace tvx

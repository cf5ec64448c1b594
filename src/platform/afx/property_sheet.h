// CPropertySheet: a dialog of tabbed pages with OK, Cancel and Apply (ids IDOK, IDCANCEL,
// ID_APPLY_NOW), built in code around its pages' templates.
//
// - A page's window is made from its template, as a child of the sheet, the first time the page
//   is shown; pages never shown have no window.
// - The tabs (a SysTabControl32 strip, id AFX_IDC_TAB_CONTROL) carry the pages' captions; a click
//   on a tab, Ctrl+Tab and Ctrl+Shift+Tab (also Ctrl+PageDown / Ctrl+PageUp) change the page, which
//   the page being left may refuse (OnKillActive).
// - OK and Apply: the page shown validates (OnKillActive), then every page made so far applies in
//   page order (OnApply); the first that refuses is shown and the sheet stays open. Then Apply
//   is disabled again, and OK closes the sheet with IDOK.
// - Apply is enabled while a page is marked modified (SetModified).
// - Cancel, Esc and the close box: the page shown may refuse (OnQueryCancel); otherwise every
//   page made is reset (OnReset) and the sheet closes with IDCANCEL.
// - F1 (WM_COMMANDHELP) goes to the page shown.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/property_page.h"

namespace tvx {

class CPropertySheet : public CDialog {
 public:
  explicit CPropertySheet(const char* caption = nullptr, CWnd* parent = nullptr, UINT select_page = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Before DoModal: the page shown first. While the sheet runs: shows the page (the page left
  // may refuse: FALSE).
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  void SetTitle(const char* caption);
  HWND GetTabControl() const;

  INT_PTR DoModal() override;

  const MessageMap* GetMessageMap() const override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnApplyNow();
  void OnTabChanging(NMHDR* header, LRESULT* result);
  void OnTabChanged(NMHDR* header, LRESULT* result);
  LRESULT OnSheetCommandHelp(WPARAM wp, LPARAM lp);

 private:
  friend class CPropertyPage;
  // A page's modified mark changed: Apply follows.
  void PageModifiedChanged();
  // Where the pages go, in dialog units: room for the largest page (and the buttons' row).
  RECT PageArea() const;
  DialogTemplate BuildTemplate() const;
  bool CreatePage(int index);
  // Asks the page shown whether it may be left.
  bool LeaveActivePage();
  // Shows a page (making its window first when needed) and selects its tab.
  bool EnterPage(int index);
  bool ShowPage(int index);
  // OK and Apply: true when every page made applied.
  bool ApplyPages();
  void UpdateApplyButton();

  std::string caption_;
  std::vector<CPropertyPage*> pages_;
  int start_page_ = 0;
  int active_ = -1;
  RECT page_area_{};  // where pages go, in the sheet's client coordinates
};

// For scripts and traces: the tab labels of a property sheet window (empty for another window),
// and a click on the tab with a label, through the input a person gives. false when the window
// is no property sheet or has no such tab.
std::vector<std::string> PropertySheetTabLabels(HWND sheet);
bool ClickPropertySheetTab(HWND sheet, std::string_view label);

}  // namespace tvx

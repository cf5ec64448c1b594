/*
 * Runs a dialog whose pages are child dialogs, made when first shown and all placed in one area
 * below the tab strip. DoModal builds the frame from the page templates, and OnInitDialog fills
 * the tabs and enters the start page. While the sheet runs, tab clicks, Ctrl keys and
 * SetActivePage ask the old page through LeaveActivePage before EnterPage shows the new one.
 * active_ is the index of the page shown, and OK, Apply, Cancel and help go by it. Tab i must stay
 * pages_[i], and the pages are pointers the sheet does not own.
 */
#include "platform/afx/property_sheet.h"

#include <algorithm>

#include "platform/afx/dialog_templates.h"
#include "platform/user/controls/tab_control.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"

namespace tvx {
namespace {

// The sheet's layout in dialog units: a margin, the tab row, the page area, the button row.
constexpr int kMargin = 7;
constexpr int kTabHeight = 14;
constexpr int kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;
// Three buttons and two gaps: 3 * 50 + 2 * 4 = 158 units.
constexpr int kButtonsWidth = 3 * kButtonWidth + 2 * kButtonGap;

RECT page_units(int cx, int cy) { return RECT{kMargin, kMargin + kTabHeight, kMargin + cx, kMargin + kTabHeight + cy}; }

CPropertySheet* sheet_of(HWND hwnd) { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd)); }

// The page template as a child of the sheet: no frame, no caption, part of the sheet's keyboard.
DialogTemplate as_child(const DialogTemplate& page) {
  DialogTemplate child = page;
  // WS_VISIBLE goes too, so that a new page stays hidden until EnterPage shows it.
  child.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_THICKFRAME | WS_DISABLED | DS_MODALFRAME);
  child.style |= WS_CHILD | DS_CONTROL;
  // Lets Tab navigation in the sheet go into the page's controls instead of treating the page as
  // one item.
  child.ex_style |= WS_EX_CONTROLPARENT;
  child.x = child.y = 0;
  return child;
}

}  // namespace

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT select_page)
    : CDialog(0, parent), caption_(caption ? caption : ""), start_page_(static_cast<int>(select_page)) {}

CPropertySheet::~CPropertySheet() {
  // The window goes while this is still a whole CPropertySheet, and only if the handle still maps
  // to this object.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  // Pages may outlive the sheet, so their back pointers are cleared.
  for (CPropertyPage* page : pages_) page->sheet_ = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  // A page added twice would get two tabs for one window, so the second call does nothing.
  if (!page || GetPageIndex(page) >= 0) return;
  page->sheet_ = this;
  pages_.push_back(page);
  // Before the window exists the tabs are left to OnInitDialog; in a running sheet the tab is
  // added here, at the index the page has just taken.
  if (m_hWnd) {
    CString label = page->GetCaption();
    TCITEM item;
    item.pszText = label.data();
    ::tvx::SendMessage(GetTabControl(), TCM_INSERTITEM, pages_.size() - 1, reinterpret_cast<LPARAM>(&item));
  }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

// active_ counts only while there is a window; before and after a run the start page is the
// answer.
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_hWnd ? active_ : start_page_); }
int CPropertySheet::GetActiveIndex() const { return m_hWnd ? active_ : start_page_; }

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    start_page_ = index;
    return TRUE;
  }
  return ShowPage(index) ? TRUE : FALSE;
}

// A page that is not in this sheet gives index -1, which the other overload refuses.
BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(const char* caption) {
  caption_ = caption ? caption : "";
  if (m_hWnd) SetWindowText(caption_);
}

HWND CPropertySheet::GetTabControl() const { return ::tvx::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL); }

// The width starts at that of the button row, so narrow pages still leave room for it. Width and
// height are maximised separately: pages of 120 by 90 and 200 by 60 give 200 by 90, the rectangle
// 7, 21, 207, 111.
RECT CPropertySheet::PageArea() const {
  int cx = kButtonsWidth, cy = 0;
  for (const CPropertyPage* page : pages_) {
    if (const DialogTemplate* pt = FindDialogTemplate(static_cast<int>(page->GetTemplateId()))) {
      cx = std::max(cx, pt->cx);
      cy = std::max(cy, pt->cy);
    }
  }
  return page_units(cx, cy);
}

DialogTemplate CPropertySheet::BuildTemplate() const {
  DialogTemplate t;
  t.caption = caption_;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  // Dialog units depend on the font, so the sheet takes the first page's font to be measured as
  // that page is.
  if (const DialogTemplate* first = pages_.empty() ? nullptr : FindDialogTemplate(static_cast<int>(pages_[0]->GetTemplateId()))) {
    t.font_face = first->font_face;
    t.font_points = first->font_points;
  }
  const RECT area = PageArea();
  const int cx = area.right - area.left;
  const int buttons_y = area.bottom + kMargin;
  t.cx = area.right + kMargin;
  t.cy = buttons_y + kButtonHeight + kMargin;
  // The buttons are placed from the right edge of the page area: with that edge at 207, Apply is
  // at 157, Cancel at 103 and OK at 49.
  const int apply_x = area.right - kButtonWidth;
  const int cancel_x = apply_x - kButtonGap - kButtonWidth;
  const int ok_x = cancel_x - kButtonGap - kButtonWidth;
  t.items = {
      DialogItemTemplate{AFX_IDC_TAB_CONTROL, kTabControlClass, "", kMargin, kMargin, cx, kTabHeight,
                         WS_VISIBLE | WS_TABSTOP | WS_GROUP},
      MakeControl(ControlKind::default_push_button, IDOK, "OK", ok_x, buttons_y, kButtonWidth, kButtonHeight,
                  WS_TABSTOP | WS_GROUP),
      MakeControl(ControlKind::push_button, IDCANCEL, "Cancel", cancel_x, buttons_y, kButtonWidth, kButtonHeight,
                  WS_TABSTOP),
      MakeControl(ControlKind::push_button, ID_APPLY_NOW, "&Apply", apply_x, buttons_y, kButtonWidth, kButtonHeight,
                  WS_TABSTOP | WS_DISABLED),
  };
  return t;
}

INT_PTR CPropertySheet::DoModal() {
  if (pages_.empty() || m_hWnd) return -1;
  // A missing template is found before the window is made, so a sheet that returns -1 here has
  // shown nothing.
  for (const CPropertyPage* page : pages_)
    if (!FindDialogTemplate(static_cast<int>(page->GetTemplateId()))) return -1;
  InitModalIndirect(BuildTemplate());
  active_ = -1;
  return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND tabs = GetTabControl();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    CString label = pages_[i]->GetCaption();
    TCITEM item;
    item.pszText = label.data();
    ::tvx::SendMessage(tabs, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
  }
  // The area is computed in dialog units and then mapped to pixels, which needs the window and its
  // font. CreatePage reads it, so this comes before EnterPage.
  page_area_ = PageArea();
  MapDialogRect(&page_area_);
  active_ = -1;
  UpdateApplyButton();
  // The start page was not checked when it was given; one out of range becomes page 0.
  const int first = (start_page_ >= 0 && start_page_ < GetPageCount()) ? start_page_ : 0;
  if (!EnterPage(first)) {
    EndDialog(-1);
    return FALSE;
  }
  return FALSE;  // the focus is in the page already
}

bool CPropertySheet::CreatePage(int index) {
  CPropertyPage* page = GetPage(index);
  const DialogTemplate* pt = page ? FindDialogTemplate(static_cast<int>(page->GetTemplateId())) : nullptr;
  if (!pt) return false;
  page->sheet_ = this;
  // Set before the window is made, so that a mark the page gets while it initialises is not wiped.
  // The page may also have been through an earlier run of the sheet.
  page->first_set_active_ = true;
  page->modified_ = false;
  if (!page->CreateIndirect(as_child(*pt), this)) return false;
  page->MoveWindow(page_area_.left, page_area_.top, page_area_.width(), page_area_.height(), FALSE);
  return true;
}

bool CPropertySheet::LeaveActivePage() {
  CPropertyPage* page = GetPage(active_);
  // With no page shown yet, or a page without a window, there is nothing to validate and leaving
  // is allowed.
  return !page || !page->m_hWnd || page->OnKillActive();
}

bool CPropertySheet::EnterPage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return false;
  // The window is made before anything else changes, so a failure leaves the old page shown and
  // active_ as it was.
  if (!page->m_hWnd && !CreatePage(index)) return false;
  CPropertyPage* old = GetPage(active_);
  // The focus is read before the old page is hidden, since hiding a window can move it.
  HWND focus = ::tvx::GetFocus();
  const bool focus_in_sheet = focus && IsChild(m_hWnd, focus);
  const bool focus_in_old = old && old->m_hWnd && focus && IsChild(old->m_hWnd, focus);
  // Moved before OnSetActive runs, so that code in the page that asks for the active page gets
  // this one.
  active_ = index;
  ::tvx::SendMessage(GetTabControl(), TCM_SETCURSEL, static_cast<WPARAM>(index));
  page->OnSetActive();
  if (old && old != page && old->m_hWnd) old->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  // Focus on the tab strip or a sheet button stays there, so the person can go on through the tabs
  // by keyboard. It moves only when it was in the page being hidden or outside the sheet.
  if (!focus_in_sheet || focus_in_old) {
    HWND first = ::tvx::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE);
    // A page without a tab stop leaves the focus to the tab strip.
    HWND target = (first && IsChild(page->m_hWnd, first)) ? first : GetTabControl();
    // WM_NEXTDLGCTL, with 1 to say that a handle is passed, also keeps the default button right,
    // which a plain SetFocus would not.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
  }
  return true;
}

bool CPropertySheet::ShowPage(int index) {
  // Choosing the page already shown does not validate it.
  if (index == active_) return true;
  if (!GetPage(index) || !LeaveActivePage()) return false;
  return EnterPage(index);
}

bool CPropertySheet::ApplyPages() {
  if (!LeaveActivePage()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = pages_[static_cast<std::size_t>(i)];
    if (!page->m_hWnd) continue;
    if (!page->OnApply()) {
      // EnterPage and not ShowPage, because the active page has already agreed to be left. Pages
      // before the refusing one have applied by now and are not undone: if page 0 applies and page
      // 2 refuses, page 2 is shown and the modified marks stay.
      if (i != active_) EnterPage(i);
      return false;
    }
  }
  for (CPropertyPage* page : pages_) page->modified_ = false;
  UpdateApplyButton();
  return true;
}

void CPropertySheet::UpdateApplyButton() {
  if (!m_hWnd) return;
  const bool modified = std::any_of(pages_.begin(), pages_.end(), [](const CPropertyPage* p) { return p->modified_; });
  ::tvx::EnableWindow(::tvx::GetDlgItem(m_hWnd, ID_APPLY_NOW), modified ? TRUE : FALSE);
}

void CPropertySheet::PageModifiedChanged() { UpdateApplyButton(); }

void CPropertySheet::OnOK() {
  if (ApplyPages()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() { ApplyPages(); }

void CPropertySheet::OnCancel() {
  CPropertyPage* page = GetPage(active_);
  if (page && page->m_hWnd && !page->OnQueryCancel()) return;
  // The pages are reset while their windows still exist, and only after the shown page has agreed,
  // so a refused Cancel changes nothing in the others.
  for (CPropertyPage* p : pages_)
    if (p->m_hWnd) p->OnReset();
  EndDialog(IDCANCEL);
}

// The notification's result is inverted: TRUE forbids the change, so a page that may be left gives
// FALSE.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) { *result = LeaveActivePage() ? FALSE : TRUE; }

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT*) {
  const int selected = static_cast<int>(::tvx::SendMessage(GetTabControl(), TCM_GETCURSEL));
  // The strip has moved its selection by now and OnTabChanging has asked the old page, so the new
  // page is entered directly. If it cannot be made, the strip is set back to the page still shown.
  if (selected != active_ && !EnterPage(selected))
    ::tvx::SendMessage(GetTabControl(), TCM_SETCURSEL, static_cast<WPARAM>(active_));
}

LRESULT CPropertySheet::OnSheetCommandHelp(WPARAM wp, LPARAM lp) {
  CPropertyPage* page = GetPage(active_);
  if (page && page->m_hWnd) return page->SendMessage(WM_COMMANDHELP, wp, lp);
  return OnCommandHelp(wp, lp);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  // Handled ahead of the base class, whose dialog keyboard handling would otherwise see the Tab
  // key. A negative key state means the key is down.
  if (msg && m_hWnd && msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
      (msg->hwnd == m_hWnd || IsChild(m_hWnd, msg->hwnd))) {
    int step = 0;
    if (msg->wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (msg->wParam == VK_NEXT) step = 1;
    else if (msg->wParam == VK_PRIOR) step = -1;
    if (step != 0) {
      const int n = GetPageCount();
      // Adding n before the second remainder keeps the index from being negative: with 3 pages,
      // going back from page 0 gives -1, then 2; going on from page 2 gives 0.
      if (n > 1) ShowPage(((active_ + step) % n + n) % n);
      // The key is used up even when the page refuses to be left or is the only one.
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

const MessageMap* CPropertySheet::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CPropertySheet::OnApplyNow>(ID_APPLY_NOW),
      Notify<&CPropertySheet::OnTabChanging>(AFX_IDC_TAB_CONTROL, TCN_SELCHANGING),
      Notify<&CPropertySheet::OnTabChanged>(AFX_IDC_TAB_CONTROL, TCN_SELCHANGE),
      Message<&CPropertySheet::OnSheetCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

std::vector<std::string> PropertySheetTabLabels(HWND sheet) {
  CPropertySheet* s = sheet_of(sheet);
  TabControl* tabs = s ? TabControl::of(s->GetTabControl()) : nullptr;
  return tabs ? tabs->labels() : std::vector<std::string>{};
}

bool ClickPropertySheetTab(HWND sheet, std::string_view label) {
  CPropertySheet* s = sheet_of(sheet);
  HWND strip = s ? s->GetTabControl() : nullptr;
  TabControl* tabs = TabControl::of(strip);
  if (!tabs) return false;
  const auto& labels = tabs->labels();
  // The label must match in full, and of two equal labels the first tab is taken.
  auto it = std::find(labels.begin(), labels.end(), label);
  if (it == labels.end()) return false;
  RECT r = tabs->tab_rect(strip, static_cast<int>(it - labels.begin()));
  POINT center{r.left + r.width() / 2, r.top + r.height() / 2};
  ClientToScreen(strip, &center);
  return input::click(center) != nullptr;
}

}  // namespace tvx

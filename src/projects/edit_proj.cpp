#include "projects/edit_proj.h"

#include <algorithm>

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "platform/user/font_metrics.h"
#include "projects/property_row.h"

namespace tvx {

CEditProj::CEditProj(CWnd* parent, const char* projectName, const ProjectPropertyItem* items, int count,
                     int importCount)
    : CDialog(IDD, parent), m_pItems(items), m_nItems(items && count > 0 ? count : 0), m_nImports(importCount) {
  m_strProject = projectName ? projectName : "";
}

void CEditProj::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1051, m_list);
}

BOOL CEditProj::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  SetWindowText("Edit Project: " + m_strProject);
  SetTabStops();
  PropertyCatalogues catalogues;
  for (int i = 0; i < m_nItems; ++i) m_list.AddString(PropertyRow(m_pItems[i], m_nImports, catalogues));
  return TRUE;
}

// The stops at three and five tenths of the list's width, in the system's dialog units, as the
// list box takes them in the dialog's own units (a quarter of this dialog's font's base width).
// The first one moves right where the widest label, in the list's font, would reach it: the
// columns must not run into each other.
void CEditProj::SetTabStops() {
  RECT r{};
  m_list.GetWindowRect(&r);
  const DWORD system = GetDialogBaseUnits();
  const PropertyTabStops tabs = PropertyTabStopsFor(r.right - r.left, system);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  const int own = std::max<int>(1, static_cast<int>(DialogBaseUnits(font).cx));
  auto to_own = [&](int units) { return (units * static_cast<int>(LOWORD(system)) + own / 2) / own; };
  int widest = 0;
  for (std::string_view label : PropertyLabels()) widest = std::max(widest, TextWidth(font, " " + std::string(label)));
  // The label and a gap of one average character, rounded up to whole units.
  const int needed = ((widest + own) * 4 + own - 1) / own;
  int stops[2] = {std::max(to_own(tabs.stops[0]), needed), to_own(tabs.stops[1])};
  stops[1] = std::max(stops[1], stops[0] + 4);
  m_list.SetTabStops(2, stops);
}

// The list is not sorted: row i shows item i.
void CEditProj::OnEdit() {
  const int row = m_list.GetCurSel();
  if (row >= 0 && row < m_nItems && m_pItems[row].code != 0) {
    m_nCode = m_pItems[row].code;
    EndDialog(IDOK);
    return;
  }
  MessageBeep(0xFFFFFFFF);
}

void CEditProj::OnClose() { EndDialog(0); }
void CEditProj::OnCancel() { EndDialog(0); }
void CEditProj::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CEditProj::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CEditProj::OnEdit>(1048),
      Command<&CEditProj::OnEdit>(1051, LBN_DBLCLK),
      Command<&CEditProj::OnClose>(1049),
      Command<&CEditProj::OnHelpButton>(1040),
  });
  return &map;
}

}  // namespace tvx

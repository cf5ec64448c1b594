#include "areas/drop_comp.h"

#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {
namespace {

constexpr DWORD_PTR kHelpContext = 34;

}  // namespace

CDropComp::CDropComp(CWnd* parent, const char* componentType, const char* description, const char* userTag,
                     const CStrList* areas, const char* areaName)
    : CDialog(IDD, parent) {
  m_strComponentType = componentType ? componentType : "";
  m_strDescription = description ? description : "";
  m_strUserTag = userTag ? userTag : "";
  if (areas) m_listAreas = *areas;
  m_strAreaName = areaName ? areaName : "";
}

void CDropComp::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1160, m_editUserTag);
  DDX_Control(dx, 1143, m_editDescription);
  DDX_Control(dx, 1142, m_editComponentType);
  DDX_Control(dx, 1145, m_comboAreas);
  DDX_Text(dx, 1143, m_strDescription);
  DDX_Text(dx, 1160, m_strUserTag);
  DDV_MaxChars(dx, m_strUserTag, 12);
}

// The dialog stands where its template puts it; it is not centred.
BOOL CDropComp::OnInitDialog() {
  CDialog::OnInitDialog();
  m_editComponentType.SetReadOnly(TRUE);
  m_editDescription.LimitText(25);
  m_editDescription.SetWindowText(m_strDescription);
  m_editComponentType.SetWindowText(m_strComponentType);
  m_editUserTag.SetWindowText(m_strUserTag);

  const int n = static_cast<int>(m_listAreas.GetLength());
  for (int i = 0; i < n; ++i) {
    const char* area = m_listAreas.GetTextAt(i, nullptr);
    if (area && *area) m_comboAreas.AddString(area);
  }
  // With no area passed in, or a single area to choose from, the first area is the one.
  if (m_strAreaName.empty() || m_comboAreas.GetCount() == 1) {
    m_strAreaName.clear();
    if (m_comboAreas.GetCount() > 0) m_comboAreas.GetLBText(0, m_strAreaName);
  }
  const int found = m_comboAreas.FindStringExact(-1, m_strAreaName);
  if (found >= 0) m_comboAreas.SetCurSel(found);

  m_editDescription.SetFocus();
  return FALSE;
}

// OK and Enter: a blank description is refused, the edit emptied and focused; the dialog stays
// open. The area is the one the list shows, in its own letters.
void CDropComp::OnOK() {
  m_editDescription.GetWindowText(m_strDescription);
  m_editUserTag.GetWindowText(m_strUserTag);
  m_comboAreas.GetWindowText(m_strAreaName);
  Trim(m_strDescription);
  if (!m_strDescription.empty()) {
    EndDialog(IDOK);
    return;
  }
  m_editDescription.SetWindowText(m_strDescription);
  UpdateData(FALSE);
  m_editDescription.SetFocus();
  MessageBox("You must specify the component name.", "TARVEL", MB_OK | MB_ICONWARNING);
}

// Cancel, Esc and the close box end the dialog with 0.
void CDropComp::OnCancel() { EndDialog(0); }
void CDropComp::OnHelpButton() { AnswerHelpRequest(kHelpContext); }
LRESULT CDropComp::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

const MessageMap* CDropComp::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CDropComp::OnHelpButton>(1040),
      Message<&CDropComp::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx

#include "areas/area_select.h"

#include <climits>

#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "common/code_page.h"

namespace tvx {
namespace {

struct SelectionMode {
  int mode;
  const char* caption;  // null: the merge caption
  const char* prompt;
  bool all_marked;      // every item starts marked
  int max_selections;
  DWORD_PTR help_context;  // on the cost-estimator help page; 0: context 0 on the help file
};

constexpr SelectionMode kModes[] = {
    {27, "Select Steel Material Specification", "Select Steel Material Specification:Maximum of 10", false, 10, 102},
    {32, "Select Hot Insulation Specification", "Select Hot Insulation Specification:Maximum of 20", false, 20, 10},
    {33, "Select Cold Insulation Specification", "Select Cold Insulation Specification:Maximum of 10", false, 10, 10},
    {34, "DeSelect Hot Insulation Specification", "DeSelect Hot Insulation Specification", true, 20, 10},
    {35, "DeSelect Cold Insulation Specification", "DeSelect Cold Insulation Specification", true, 10, 10},
    {36, "DeSelect Steel Material Specification", "DeSelect Steel Material Specification", true, 10, 102},
    {37, nullptr, "Select Areas For Merging", false, 300, 0},
};

const SelectionMode* FindMode(int mode) {
  for (const SelectionMode& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

// The list keeps at most this many bytes of an item's text, terminator included.
constexpr size_t kItemTextBuffer = 256;

// How much of a text the list keeps: whole characters, within the buffer.
std::string_view ListedPart(const char* text) {
  const std::string_view t = text ? text : "";
  size_t keep = 0;
  while (keep < t.size()) {
    const size_t n = chars::char_length(t, keep);
    if (keep + n > kItemTextBuffer - 1) break;
    keep += n;
  }
  return t.substr(0, keep);
}

}  // namespace

CAreaSelect::CAreaSelect(CWnd* parent, CtvString caption1, CtvString caption2, const CStrList* items, int mode)
    : CDialog(IDD, parent), m_nMode(mode) {
  if (items) m_listItems = *items;
  m_listSelected.RemoveAll();
  m_nItems = 0;
  if (mode == kMergeAreas && !caption1.IsBlank() && !caption2.IsBlank())
    m_strMergeCaption = Format("%s:%s(%s)", "Merge Areas", caption1.c_str(), caption2.c_str());
}

int CAreaSelect::MaxSelectionsOf(int mode) {
  const SelectionMode* m = FindMode(mode);
  return m ? m->max_selections : INT_MAX;
}

void CAreaSelect::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1190, m_checkList);
  DDX_Control(dx, 1191, m_prompt);
}

BOOL CAreaSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  const SelectionMode* mode = FindMode(m_nMode);
  if (mode) {
    const char* caption = mode->caption;
    if (!caption) caption = m_strMergeCaption.empty() ? "Area List of MergeProject" : m_strMergeCaption.c_str();
    SetWindowText(caption);
    m_prompt.SetWindowText(mode->prompt);
  }
  m_nMaxSelections = MaxSelectionsOf(m_nMode);

  const int n = static_cast<int>(m_listItems.GetLength());
  for (int i = 0; i < n; ++i) {
    unsigned long long value = 0;
    // A longer text is cut to what the list keeps.
    m_checkList.InsertString(i, ListedPart(m_listItems.GetTextAt(i, &value)));
    if ((mode && mode->all_marked) || value == 1) m_checkList.SetCheck(i, 1);
  }
  m_nItems = n;
  return TRUE;
}

// A double click on an item's text changes its mark as a click on its box would.
void CAreaSelect::OnItemDblClk() {
  if (m_nItems == 0) return;
  const int current = m_checkList.GetCurSel();
  if (current < 0) return;
  m_checkList.SetCheck(current, m_checkList.GetCheck(current) == 0 ? 1 : 0);
}

// The list has changed the mark already; setting it again keeps an indeterminate mark out.
void CAreaSelect::OnCheckChange() {
  const int current = m_checkList.GetCurSel();
  if (current < 0) return;
  const int state = m_checkList.GetCheck(current);
  if (state == 0 || state == 1) m_checkList.SetCheck(current, state);
}

void CAreaSelect::OnOK() {
  m_listSelected.RemoveAll();
  CString text;
  for (int i = 0; i < m_nItems; ++i) {
    if (m_checkList.GetCheck(i) == 0) continue;
    m_checkList.GetText(i, text);
    m_listSelected.AddItem(text.c_str(), 0);
  }
  if (m_listSelected.GetLength() > static_cast<unsigned>(m_nMaxSelections)) {
    const CString message =
        Format("No. of selections exceeded the limit of %d. Please deselect to continue", m_nMaxSelections);
    MessageBox(message.c_str(), "Selection Error", MB_OK);
    return;
  }
  CDialog::OnOK();
}

// Cancel, Esc and the close box: nothing is marked, and the dialog ends with 0.
void CAreaSelect::OnCancel() {
  m_listSelected.RemoveAll();
  EndDialog(0);
}

void CAreaSelect::OnHelpButton() { OnCommandHelp(0, 0); }

LRESULT CAreaSelect::OnCommandHelp(WPARAM, LPARAM) {
  const SelectionMode* mode = FindMode(m_nMode);
  if (!mode || mode->help_context == 0) return AnswerHelpRequest(0);
  return AnswerHelpRequestOnCostEstimatorPage(mode->help_context);
}

const MessageMap* CAreaSelect::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CAreaSelect::OnItemDblClk>(1190, LBN_DBLCLK),
      Command<&CAreaSelect::OnCheckChange>(1190, CLBN_CHKCHANGE),
      Command<&CAreaSelect::OnHelpButton>(1002),
      Message<&CAreaSelect::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx

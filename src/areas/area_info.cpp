/*
 * Runs a modal dialog that edits one unit area and keeps the answers as text for the caller to
 * fetch afterwards. The constructor copies the incoming texts, OnInitDialog puts them into the
 * controls, and OnOk reads them back and checks them before ending the dialog. The selected type
 * decides whether the height box is open, and that box's enabled state in turn tells OnOk whether
 * a height is required. Dimensions are only tested for being empty, never parsed as numbers.
 */
#include "areas/area_info.h"

#include "common/ascii_case.h"
#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {
namespace {

// The types of area that have no height, separated by line feeds.
constexpr const char* kTypesWithoutHeight = "GRADE\nPAD\nFLOOR\nMODULE";

constexpr DWORD_PTR kHelpContext = 50;

}  // namespace

// Width comes before length here, while the exported function takes length first. All are plain
// text pointers, so the compiler won't catch a swap.
Careainfo::Careainfo(CWnd* parent, const char* name, const char* typeList, const char* type, const char* width,
                     const char* length, const char* height, const char* units, int nameEditable)
    : CDialog(IDD, parent), m_bNameEditable(nameEditable) {
  m_strName = name ? name : "";
  m_strTypeList = typeList ? typeList : "";
  m_strType = type ? type : "";
  m_strWidth = width ? width : "";
  m_strLength = length ? length : "";
  m_strHeight = height ? height : "";
  m_strUnits = units ? units : "";
  // Stays as passed in, so OnTypeChanged can restore it after a type without height has emptied
  // the box.
  m_strSavedHeight = m_strHeight;
  m_bNewArea = m_strName.empty() ? 1 : 0;
}

// Only attaches the controls; the texts are moved by hand in OnInitDialog and OnOk.
void Careainfo::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1102, m_editName);
  DDX_Control(dx, 1101, m_labelHeightUnits);
  DDX_Control(dx, 1100, m_editHeight);
  DDX_Control(dx, 1098, m_comboType);
  DDX_Control(dx, 1097, m_labelLengthUnits);
  DDX_Control(dx, 1096, m_labelWidthUnits);
  DDX_Control(dx, 1099, m_editWidth);
  DDX_Control(dx, 1060, m_editLength);
}

// Compares whole pieces, so "pad" matches but "PADS" does not. An empty type matches nothing, and
// so counts as having a height.
bool Careainfo::IsTypeWithoutHeight(const CString& type) {
  std::string_view rest = kTypesWithoutHeight;
  while (!rest.empty()) {
    const size_t lf = rest.find('\n');
    if (EqualsIgnoringCase(rest.substr(0, lf), type)) return true;
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
  }
  return false;
}

BOOL Careainfo::OnInitDialog() {
  // The base call runs the data exchange that attaches the controls, so it must precede any use of
  // them.
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_editLength.LimitText(5);
  m_editWidth.LimitText(5);
  m_editHeight.LimitText(4);
  m_editName.LimitText(24);

  // Each piece before a line feed is a type, empty ones too; the piece after the last line feed
  // only when it is not empty. The combo box sorts them.
  std::string_view rest = m_strTypeList;
  for (size_t lf; (lf = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(lf + 1))
    m_comboType.AddString(rest.substr(0, lf));
  if (!rest.empty()) m_comboType.AddString(rest);

  m_editName.SetWindowText(m_strName);
  m_comboType.SelectString(0, m_strType);
  m_labelWidthUnits.SetWindowText(m_strUnits);
  m_labelLengthUnits.SetWindowText(m_strUnits);
  m_labelHeightUnits.SetWindowText(m_strUnits);
  m_editLength.LimitText(5);
  m_editWidth.LimitText(5);
  m_editHeight.LimitText(4);
  m_editLength.SetWindowText(m_strLength);
  m_editWidth.SetWindowText(m_strWidth);
  m_editHeight.SetWindowText(m_strHeight);
  // Selecting from code sends no CBN_SELCHANGE, so the height box is set up by a direct call,
  // after the type is selected.
  OnTypeChanged();

  if (m_bNewArea || m_bNameEditable) {
    m_editName.SetReadOnly(FALSE);
    m_editName.SetFocus();
  } else {
    m_editName.SetReadOnly(TRUE);
    if (CWnd* ok = GetDlgItem(1044)) ok->SetFocus();
  }
  // FALSE keeps the focus set above; TRUE would let Windows move it to the default control.
  return FALSE;
}

// The height of a type without one is emptied and shut; any other type gets the height that was
// passed in back, whatever was typed before.
void Careainfo::OnTypeChanged() {
  const int selected = m_comboType.GetCurSel();
  m_strType.clear();
  if (selected >= 0) m_comboType.GetLBText(selected, m_strType);
  if (IsTypeWithoutHeight(m_strType)) {
    m_editHeight.SetWindowText("");
    m_editHeight.EnableWindow(FALSE);
  } else {
    m_editHeight.EnableWindow(TRUE);
    m_editHeight.SetWindowText(m_strSavedHeight);
  }
}

void Careainfo::Warn(const char* text, const char* caption) { MessageBox(text, caption, MB_OK | MB_ICONWARNING); }

void Careainfo::OnOk() {
  m_editName.GetWindowText(m_strName);
  // A refused OK may already have overwritten some members. If the user then cancels, the exported
  // function copies none of them back.
  if (m_strName.empty()) return Warn("You must specify a name.", "Unit Area Information");
  const int selected = m_comboType.GetCurSel();
  m_strType.clear();
  if (selected >= 0) m_comboType.GetLBText(selected, m_strType);
  m_editLength.GetWindowText(m_strLength);
  if (m_strLength.empty()) return Warn("You must specify the length.", "Unit Area Information");
  m_editWidth.GetWindowText(m_strWidth);
  if (m_strWidth.empty()) return Warn("You must specify the width.", "New Unit Area Information");
  m_editHeight.GetWindowText(m_strHeight);
  // For PAD the box is disabled and empty, so the check is passed over and the height is returned
  // as "".
  if (m_editHeight.IsWindowEnabled() && m_strHeight.empty())
    return Warn("You must specify the height.", "New Unit Area Information");
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0.
void Careainfo::OnCancel() { EndDialog(0); }
void Careainfo::OnCancelButton() { OnCancel(); }
void Careainfo::OnHelpButton() { AnswerHelpRequest(kHelpContext); }
LRESULT Careainfo::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

// The buttons use their own ids, not IDOK and IDCANCEL, so each needs an entry here. Messages not
// listed go on to the base map.
const MessageMap* Careainfo::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&Careainfo::OnHelpButton>(1040),
      Command<&Careainfo::OnOk>(1044),
      Command<&Careainfo::OnCancelButton>(1045),
      Command<&Careainfo::OnTypeChanged>(1098, CBN_SELCHANGE),
      Message<&Careainfo::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx

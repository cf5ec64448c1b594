// The entry editor of CRATemplatePage: how a definition is shown in the fields, how the fields
// react, and how the edited entry goes back into the open template's lists.
#include <string>

#include "platform/afx/cstring_util.h"
#include "reporting/column_letters.h"
#include "reporting/entry_definition.h"
#include "reporting/entry_sources.h"
#include "reporting/ra_template_page.h"
#include "reporting/text_case.h"

namespace tvx {
namespace {

constexpr int kMaxColumn = 250;
constexpr int kMaxRow = 10000;
constexpr const char kEndMarker[] = "_END_";

bool is_cash_flow(std::string_view source) { return EqualsIgnoringCase(source, "CashFlow.ics"); }

// A number in a box: the decimal number at its start, 0 without digits.
int box_number(const CEdit& box) { return EntryNumber(box.GetWindowText()); }

}  // namespace

void CRATemplatePage::SetDisplayColumn(int n) {
  if (n == -1) {
    m_displayColumnSpin.SetPos32(1);
    m_displayColumnBox.SetWindowText("");
    return;
  }
  if (n <= 0) n = 1;
  m_displayColumnBox.SetWindowText(std::to_string(n));
  m_displayColumnSpin.SetPos32(n);
}

void CRATemplatePage::SetSourceRow(int n) {
  if (n == -1) {
    m_sourceRowSpin.SetPos32(1);
    m_sourceRowBox.SetWindowText("");
    return;
  }
  if (n <= 0) n = 1;
  m_sourceRowBox.SetWindowText(std::to_string(n));
  m_sourceRowSpin.SetPos32(n);
}

void CRATemplatePage::SetSourceColumn(int n) {
  if (n == -1) {
    m_sourceColumnSpin.SetPos32(1);
    m_sourceColumnBox.SetWindowText("");
    return;
  }
  if (n <= 0) n = 1;
  m_sourceColumnSpin.SetPos32(n);
  m_sourceColumnBox.SetWindowText(ColumnNumberToLetters(n));
}

void CRATemplatePage::SelectSource(std::string_view token) {
  const std::string_view display = SourceDisplayOfToken(token);
  if (m_sourceBox.SelectString(-1, display) < 0 && display.empty()) m_sourceBox.SetCurSel(0);
  SetSourceKind(display);
}

void CRATemplatePage::SetSourceKind(std::string_view display) {
  m_useEndPeriod.EnableWindow(is_cash_flow(display) ? TRUE : FALSE);
  const BOOL report_file = display.find(".ics") != std::string_view::npos ? TRUE : FALSE;
  m_sourceColumnSpin.EnableWindow(report_file);
  m_sourceRowSpin.EnableWindow(report_file);
  m_sourceColumnBox.SetReadOnly(!report_file);
  m_sourceRowBox.SetReadOnly(!report_file);
  SetSourceColumn(report_file ? 1 : -1);
  SetSourceRow(report_file ? 1 : -1);
}

void CRATemplatePage::ClearEntryEditor() {
  m_strEntryLabel.clear();
  m_labelBox.SetWindowText("");
  SelectSource("");
  SetDisplayColumn(-1);
  SetSourceColumn(-1);
  SetSourceRow(-1);
  m_useEndPeriod.SetCheck(BST_UNCHECKED);
  m_useEndPeriod.EnableWindow(FALSE);
  m_nEntryIndex = -1;
  m_nEntryRow = -1;
  m_shownEntry = {};
}

void CRATemplatePage::ShowEntry(const CString& label) {
  ClearEntryEditor();
  if (label.empty()) return;
  const int row = m_entryList.GetCurSel();
  if (row < 0 || row >= static_cast<int>(m_rowEntries.size())) return;
  m_strEntryLabel = label;
  m_nEntryRow = row;
  m_nEntryIndex = m_rowEntries[static_cast<std::size_t>(row)];
  const char* definition = list2_get_item(m_pDefinitions, m_nEntryIndex, nullptr);
  if (!definition) return;
  ShowEntryDefinition(definition);
  m_labelBox.SetWindowText(m_strEntryLabel);
  m_shownEntry = BuildEntryDefinition();
}

void CRATemplatePage::ShowEntryDefinition(const CString& definition) {
  m_useEndPeriod.EnableWindow(FALSE);
  const std::optional<EntryDefinition> fields = ParseEntryDefinition(definition);
  if (!fields) return;
  SetDisplayColumn(fields->display_column.empty() ? -1 : EntryNumber(fields->display_column));
  const std::string& source = fields->source();
  SelectSource(source);
  const bool end_marker = EqualsIgnoringCase(fields->source_column, kEndMarker);
  if (is_cash_flow(source)) {
    m_useEndPeriod.EnableWindow(TRUE);
    m_useEndPeriod.SetCheck(end_marker ? BST_CHECKED : BST_UNCHECKED);
  } else {
    m_useEndPeriod.EnableWindow(FALSE);
  }
  if (fields->source_column.empty()) {
    SetSourceColumn(-1);
  } else if (is_cash_flow(source) && end_marker) {
    m_sourceColumnBox.SetWindowText(kEndMarker);
    OnUseEndPeriod();
  } else {
    SetSourceColumn(ColumnLettersToNumber(fields->source_column));
  }
  SetSourceRow(fields->source_row.empty() ? -1 : EntryNumber(fields->source_row));
}

CString CRATemplatePage::SelectedSourceText() const {
  CString text;
  const int selected = m_sourceBox.GetCurSel();
  if (selected >= 0) m_sourceBox.GetLBText(selected, text);
  return text;
}

CRATemplatePage::BuiltEntry CRATemplatePage::BuildEntryDefinition() const {
  BuiltEntry built;
  built.label = m_labelBox.GetWindowText();
  const EntrySource* source = SourceOfDisplay(SelectedSourceText());
  const std::string_view token = source ? source->token : std::string_view();
  const CString display_column = m_displayColumnBox.GetWindowText();
  if (source && source->report_file)
    built.definition = ReportDefinition(display_column, token, m_sourceColumnBox.GetWindowText(),
                                        m_sourceRowBox.GetWindowText());
  else
    built.definition = RunValueDefinition(display_column, token);
  built.number = EntryNumber(display_column);
  return built;
}

void CRATemplatePage::CommitEntry() {
  const BuiltEntry built = BuildEntryDefinition();
  if (m_nEntryIndex == -1) return;
  // Fields as they were shown: the entry stays as read, though the page counts as touched.
  if (built.label == m_shownEntry.label && built.definition == m_shownEntry.definition) {
    SetModified(TRUE);
    return;
  }
  m_shownEntry = built;
  MarkEntriesChanged();
  list2_delete_item_location(m_pLabels, m_nEntryIndex);
  list2_add_item(m_pLabels, built.label.c_str(), m_nEntryIndex, built.number);
  list2_delete_item_location(m_pDefinitions, m_nEntryIndex);
  list2_add_item(m_pDefinitions, built.definition.c_str(), m_nEntryIndex, built.number);
  if (built.label != m_strEntryLabel && m_nEntryRow >= 0) {
    // The row is replaced in place; the selection stays where the user left it (a commit made
    // because another row was chosen must not take him back).
    const int selected = m_entryList.GetCurSel();
    m_entryList.DeleteString(static_cast<UINT>(m_nEntryRow));
    m_entryList.InsertString(m_nEntryRow, built.label);
    m_strEntryLabel = built.label;
    m_entryList.SetCurSel(selected);
  }
  SetModified(TRUE);
}

// ---- Field handlers -----------------------------------------------------------------------------

// The file has no escape: "|" ends the label. However it comes in (typed, pasted, set), it is
// taken out again at once and the person is told why.
void CRATemplatePage::OnLabelChanged() {
  CString label = m_labelBox.GetWindowText();
  const std::size_t bar = label.find('|');
  if (bar == std::string::npos) return;
  std::erase(label, '|');
  m_labelBox.SetWindowText(label);  // changes again, without a bar
  m_labelBox.SetSel(static_cast<int>(bar), static_cast<int>(bar));
  MessageBox("A column label cannot contain \"|\": the template file uses it to end the label.", "Column Label",
             MB_ICONEXCLAMATION | MB_OK);
  m_labelBox.SetFocus();
}

void CRATemplatePage::OnLabelLeft() {
  CommitEntry();
  UpdateHorizontalExtent(m_entryList);
}

void CRATemplatePage::OnDisplayColumnLeft() { SetDisplayColumn(std::min(box_number(m_displayColumnBox), kMaxColumn)); }

void CRATemplatePage::OnSourceRowLeft() {
  // A locked box (a run value has no row) stays blank.
  if (m_sourceRowBox.GetStyle() & ES_READONLY) return;
  SetSourceRow(std::min(box_number(m_sourceRowBox), kMaxRow));
}

void CRATemplatePage::OnSourceChanged() { SetSourceKind(SelectedSourceText()); }

void CRATemplatePage::OnSourceRowArrow(NMHDR* header, LRESULT* result) {
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(header);
  const int proposed = m_sourceRowSpin.GetPos32() + ud->iDelta;
  if (proposed >= 1 && proposed <= kMaxRow) SetSourceRow(proposed);
  *result = 1;
}

void CRATemplatePage::OnSourceColumnArrow(NMHDR* header, LRESULT* result) {
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(header);
  const int proposed = m_sourceColumnSpin.GetPos32() + ud->iDelta;
  if (proposed >= 1 && proposed <= kMaxColumn) SetSourceColumn(proposed);
  *result = 1;
}

void CRATemplatePage::OnDisplayColumnArrow(NMHDR* header, LRESULT* result) {
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(header);
  const int proposed = m_displayColumnSpin.GetPos32() + ud->iDelta;
  if (proposed >= 1 && proposed <= kMaxColumn) SetDisplayColumn(proposed);
  *result = 1;
}

void CRATemplatePage::OnUseEndPeriod() {
  if (m_useEndPeriod.GetCheck() == BST_CHECKED) {
    m_sourceColumnBox.SetWindowText(kEndMarker);
    m_sourceColumnSpin.EnableWindow(FALSE);
  } else {
    SetSourceColumn(-1);
    m_sourceColumnSpin.EnableWindow(TRUE);
  }
}

}  // namespace tvx

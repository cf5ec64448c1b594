// The entry editor of CRATemplatePage: how an entry is shown in the fields, how the fields react,
// and how the edited entry goes back into the open template's entries.
#include <string>

#include "platform/afx/cstring_util.h"
#include "reporting/column_letters.h"
#include "reporting/entry_definition.h"
#include "reporting/entry_sources.h"
#include "reporting/ra_template_page.h"
#include "reporting/text_case.h"

namespace tvx {
namespace {

// Stands in the source column field in place of column letters, and is written to the box as text
// because it is not a column number.
constexpr const char kEndMarker[] = "_END_";

// Takes a display text or a stored token alike, since the source table spells this one the same in
// both.
bool is_cash_flow(std::string_view source) { return EqualsIgnoringCase(source, "CashFlow.ics"); }

}  // namespace

// A token the table does not know has an empty display text and so falls back to item 0, the blank
// source. Resets the source column and row through SetSourceKind, so callers set those two
// afterwards.
void CRATemplatePage::SelectSource(std::string_view token) {
  const std::string_view display = SourceDisplayOfToken(token);
  if (m_sourceBox.SelectString(-1, display) < 0 && display.empty()) m_sourceBox.SetCurSel(0);
  SetSourceKind(display);
}

void CRATemplatePage::SetSourceKind(std::string_view display) {
  m_useEndPeriod.EnableWindow(is_cash_flow(display) ? TRUE : FALSE);
  // The displays of report files are the ones in the source table that contain ".ics".
  const BOOL report_file = display.find(".ics") != std::string_view::npos ? TRUE : FALSE;
  m_sourceColumnSpin.EnableWindow(report_file);
  m_sourceRowSpin.EnableWindow(report_file);
  m_sourceColumnBox.SetReadOnly(!report_file);
  m_sourceRowBox.SetReadOnly(!report_file);
  // A report cell starts at column 1, row 1; -1 leaves the field without a value.
  m_sourceColumn.Set(report_file ? 1 : -1);
  m_sourceRow.Set(report_file ? 1 : -1);
}

void CRATemplatePage::ClearEntryEditor() {
  m_strEntryLabel.clear();
  m_labelBox.SetWindowText("");
  SelectSource("");
  m_displayColumn.Set(-1);
  m_sourceColumn.Set(-1);
  m_sourceRow.Set(-1);
  m_useEndPeriod.SetCheck(BST_UNCHECKED);
  m_useEndPeriod.EnableWindow(FALSE);
  // With index -1 CommitEntry changes nothing.
  m_nEntryIndex = -1;
  m_nEntryRow = -1;
  m_shownEntry = {};
}

// Clearing first means that a return before the row is accepted leaves no entry open for
// CommitEntry.
void CRATemplatePage::ShowEntry(const CString& label) {
  ClearEntryEditor();
  if (label.empty()) return;
  const int row = m_entryList.GetCurSel();
  if (row < 0 || row >= static_cast<int>(m_rowEntries.size())) return;
  m_strEntryLabel = label;
  m_nEntryRow = row;
  m_nEntryIndex = m_rowEntries[static_cast<std::size_t>(row)];
  if (!m_pEntries || static_cast<std::size_t>(m_nEntryIndex) >= m_pEntries->size()) return;
  ShowEntryDefinition((*m_pEntries)[static_cast<std::size_t>(m_nEntryIndex)].definition);
  m_labelBox.SetWindowText(m_strEntryLabel);
  // Read back from the controls, not taken from the stored text, so a mere difference in spelling
  // is no edit: a stored "execsum.ics" reads back as "Execsum.ics" both here and in CommitEntry,
  // and the entry keeps its own spelling.
  m_shownEntry = EntryOfEditor();
}

void CRATemplatePage::ShowEntryDefinition(const CString& definition) {
  m_useEndPeriod.EnableWindow(FALSE);
  const std::optional<EntryDefinition> fields = ParseEntryDefinition(definition);
  if (!fields) return;
  // An empty field is told apart here because EntryNumber would turn it into 0.
  m_displayColumn.Set(fields->display_column.empty() ? -1 : EntryNumber(fields->display_column));
  const std::string& source = fields->source();
  // Must come before the column and row are set below, as it overwrites both.
  SelectSource(source);
  const bool end_marker = EqualsIgnoringCase(fields->source_column, kEndMarker);
  if (is_cash_flow(source)) {
    m_useEndPeriod.EnableWindow(TRUE);
    m_useEndPeriod.SetCheck(end_marker ? BST_CHECKED : BST_UNCHECKED);
  } else {
    m_useEndPeriod.EnableWindow(FALSE);
  }
  if (fields->source_column.empty()) {
    m_sourceColumn.Set(-1);
  } else if (is_cash_flow(source) && end_marker) {
    m_sourceColumnBox.SetWindowText(kEndMarker);
    // Relies on the check mark set above: unchecked, the handler would empty the column instead of
    // locking its spin button.
    OnUseEndPeriod();
  } else {
    // "AA" gives 1 * 26 + 1 = 27.
    m_sourceColumn.Set(ColumnLettersToNumber(fields->source_column));
  }
  m_sourceRow.Set(fields->source_row.empty() ? -1 : EntryNumber(fields->source_row));
}

// Without a selection the text is empty, which EntryOfEditor resolves to the blank source.
CString CRATemplatePage::SelectedSourceText() const {
  CString text;
  const int selected = m_sourceBox.GetCurSel();
  if (selected >= 0) m_sourceBox.GetLBText(selected, text);
  return text;
}

TemplateEntry CRATemplatePage::EntryOfEditor() const {
  TemplateEntry built;
  built.label = m_labelBox.GetWindowText();
  const EntrySource* source = SourceOfDisplay(SelectedSourceText());
  const std::string_view token = source ? source->token : std::string_view();
  const CString display_column = m_displayColumnBox.GetWindowText();
  // The column is taken as the box's text, so the end marker passes into the definition unchanged.
  if (source && source->report_file)
    built.definition = ReportDefinition(display_column, token, m_sourceColumnBox.GetWindowText(),
                                        m_sourceRowBox.GetWindowText());
  else
    built.definition = RunValueDefinition(display_column, token);
  return built;
}

void CRATemplatePage::CommitEntry() {
  const TemplateEntry built = EntryOfEditor();
  if (m_nEntryIndex == -1) return;
  // Fields as they were shown: the entry stays as read, though the page counts as touched.
  if (built == m_shownEntry) {
    SetModified(TRUE);
    return;
  }
  // The new baseline: a second commit without further edits leaves the entries alone.
  m_shownEntry = built;
  MarkEntriesChanged();
  if (m_pEntries) m_pEntries->replace(static_cast<std::size_t>(m_nEntryIndex), built);
  if (built.label != m_strEntryLabel && m_nEntryRow >= 0) {
    // The row is replaced in place; the selection stays where the user left it (a commit made
    // because another row was chosen must not take him back).
    const int selected = m_entryList.GetCurSel();
    // One row goes and one comes at the same index, so the saved selection still names the same
    // row.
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
  // "a|b|c" becomes "abc" with the caret after the "a", where the first bar stood.
  m_labelBox.SetSel(static_cast<int>(bar), static_cast<int>(bar));
  MessageBox("A column label cannot contain \"|\": the template file uses it to end the label.", "Column Label",
             MB_ICONEXCLAMATION | MB_OK);
  m_labelBox.SetFocus();
}

void CRATemplatePage::OnLabelLeft() {
  CommitEntry();
  // Measured after the commit, which may have put a new label in the list.
  UpdateHorizontalExtent(m_entryList);
}

void CRATemplatePage::OnDisplayColumnLeft() { m_displayColumn.OnLeft(); }

void CRATemplatePage::OnSourceRowLeft() { m_sourceRow.OnLeft(); }

// Choosing another report file also sends the column and row back to 1.
void CRATemplatePage::OnSourceChanged() { SetSourceKind(SelectedSourceText()); }

void CRATemplatePage::OnUseEndPeriod() {
  if (m_useEndPeriod.GetCheck() == BST_CHECKED) {
    m_sourceColumnBox.SetWindowText(kEndMarker);
    m_sourceColumnSpin.EnableWindow(FALSE);
  } else {
    // The column is left empty; the one shown before the box was checked is not restored.
    m_sourceColumn.Set(-1);
    m_sourceColumnSpin.EnableWindow(TRUE);
  }
}

}  // namespace tvx

#include "reporting/ra_template_page.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "frame/context_help.h"
#include "platform/afx/cstring_util.h"
#include "platform/afx/data_exchange.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/write_failure_box.h"
#include "platform/afx/font.h"
#include "platform/user/font_metrics.h"
#include "platform/user/message_box.h"
#include "reporting/entry_definition.h"
#include "reporting/entry_sources.h"
#include "reporting/template_file.h"
#include "services/datafile_write_session.h"

namespace tvx {
namespace {

constexpr DWORD_PTR kHelpContext = 17;
constexpr DWORD kChooserFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr const char kTemplateFilter[] = "Reporting Assistant Template Files (*.tra)|*.tra|";

// An empty path counts as absent without asking the file system; a folder passes the test too.
bool file_exists(const CString& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// A row outside the list, such as the -1 of GetCurSel without a selection, gives an empty text, so
// callers need no test of their own.
CString row_text(const CListBox& list, int row) {
  CString text;
  if (row >= 0 && row < list.GetCount()) list.GetText(row, text);
  return text;
}

}  // namespace

CRATemplatePage::CRATemplatePage() : CPropertyPage(IDD) {}

// The loop ends because FreeRecord takes its argument out of m_records. After OnDestroy the set is
// normally empty already.
CRATemplatePage::~CRATemplatePage() {
  while (!m_records.empty()) FreeRecord(*m_records.begin());
}

void CRATemplatePage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, 1134, m_useEndPeriod);
  DDX_Control(dx, 1139, m_entryList);
  DDX_Control(dx, 1140, m_labelBox);
  DDX_Control(dx, 1138, m_templateList);
  DDX_Control(dx, 1129, m_sourceRowSpin);
  DDX_Control(dx, 1128, m_sourceColumnSpin);
  DDX_Control(dx, 1136, m_displayColumnSpin);
  DDX_Control(dx, 1125, m_sourceRowBox);
  DDX_Control(dx, 1123, m_sourceColumnBox);
  DDX_Control(dx, 1135, m_displayColumnBox);
  DDX_Control(dx, 1124, m_sourceBox);
  DDX_Control(dx, 1011, m_deleteEntry);
  DDX_Control(dx, 1013, m_newEntry);
}

BOOL CRATemplatePage::OnInitDialog() {
  // The base call binds the controls through DoDataExchange, so it must come before the first use
  // of any of them.
  CPropertyPage::OnInitDialog();
  for (const EntrySource& s : EntrySources()) m_sourceBox.AddString(s.display);
  m_displayColumnSpin.SetRange32(1, 250);
  m_sourceColumnSpin.SetRange32(1, 250);
  m_sourceRowSpin.SetRange32(1, 10000);
  // The source column cannot be typed, only changed through the code, as by its arrows. The limits
  // on the other two boxes fit their spin ranges: 3 characters hold 250 and 5 hold 10000.
  m_sourceColumnBox.SetReadOnly(TRUE);
  m_displayColumnBox.LimitText(3);
  m_sourceColumnBox.LimitText(10);
  m_sourceRowBox.LimitText(5);
  // Nothing is open yet: the editor is blank and the entry buttons wait for a template.
  ResetEntries();
  FillTemplateList();
  UpdateHorizontalExtent(m_templateList);
  return TRUE;
}

BOOL CRATemplatePage::OnSetActive() { return CPropertyPage::OnSetActive(); }

// ---- Entries ------------------------------------------------------------------------------------

void CRATemplatePage::ResetEntries() {
  m_entryList.ResetContent();
  m_rowEntries.clear();
  ClearEntryEditor();
  m_deleteEntry.EnableWindow(FALSE);
  m_newEntry.EnableWindow(FALSE);
  m_pEntries = nullptr;
}

void CRATemplatePage::FillEntryList() {
  if (!m_pEntries) return;
  const int count = static_cast<int>(m_pEntries->size());
  m_rowEntries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string& label = (*m_pEntries)[static_cast<std::size_t>(i)].label;
    if (label.empty()) continue;  // only a file made by hand has one; the entries keep it
    m_entryList.InsertString(-1, label);
    m_rowEntries.push_back(i);
  }
  if (count > 0) {
    m_entryList.SetCurSel(0);
    OnEntrySelected();
  }
  m_deleteEntry.EnableWindow(TRUE);
  m_newEntry.EnableWindow(TRUE);
}

// The text with the most characters stands for the widest one, so only one text is measured; the
// first wins a tie. One average character width is added as a margin.
void CRATemplatePage::UpdateHorizontalExtent(CListBox& list) {
  int longest = -1, longest_length = -1;
  for (int i = 0, n = list.GetCount(); i < n; ++i) {
    const int length = list.GetTextLen(i);
    if (length > longest_length) longest = i, longest_length = length;
  }
  const CString text = row_text(list, longest);
  // An empty list leaves longest at -1, which row_text turns into an empty text, and the scroll
  // width goes back to 0.
  if (text.empty()) {
    list.SetHorizontalExtent(0);
    return;
  }
  CFont* font = list.GetFont();
  const HFONT handle = font ? font->GetSafeHandle() : nullptr;
  list.SetHorizontalExtent(TextWidth(handle, text) + MetricsOf(handle).ave_char_width);
}

// ---- Templates ----------------------------------------------------------------------------------

int CRATemplatePage::FindTemplateRow(const CString& path) const {
  if (path.empty()) return -1;
  // Paths name files exactly: case counts, and a path is not found by a longer one it begins.
  for (int row = 0, n = m_templateList.GetCount(); row < n; ++row)
    if (row_text(m_templateList, row) == path) return row;
  return -1;
}

int CRATemplatePage::AddTemplateRow(const CString& path) {
  const int row = m_templateList.AddString(path);
  if (row < 0) return row;
  auto* record = new RATemplateRecord{};
  m_records.insert(record);
  m_templateList.SetItemDataPtr(row, record);
  return row;
}

RATemplateRecord* CRATemplatePage::RecordOfRow(int row) const {
  if (row < 0 || row >= m_templateList.GetCount()) return nullptr;
  return static_cast<RATemplateRecord*>(m_templateList.GetItemDataPtr(row));
}

RATemplateRecord* CRATemplatePage::OpenRecord() const {
  if (!m_pEntries) return nullptr;
  for (RATemplateRecord* record : m_records)
    if (&record->entries == m_pEntries) return record;
  return nullptr;
}

void CRATemplatePage::MarkEntriesChanged() {
  if (RATemplateRecord* record = OpenRecord()) record->changed = true;
}

void CRATemplatePage::FreeRecord(RATemplateRecord* record) {
  if (!record) return;
  if (&record->entries == m_pEntries) m_pEntries = nullptr;
  m_records.erase(record);
  delete record;
}

void CRATemplatePage::FillTemplateList() {
  // Records are reached through the rows, so they are freed before ResetContent discards the rows.
  for (int row = 0; row < m_templateList.GetCount(); ++row) FreeRecord(RecordOfRow(row));
  m_templateList.ResetContent();
  if (!m_pTemplateFileList) return;
  const int count = list2_length(m_pTemplateFileList);
  std::unordered_set<std::string_view> listed;  // the texts stay in the host's list meanwhile
  for (int i = 0; i < count; ++i) {
    const char* text = list2_get_item(m_pTemplateFileList, i, nullptr);
    // A path listed twice gets one row only. FindTemplateRow relies on this: a path stands for a
    // single record.
    if (!text || !*text || !listed.insert(text).second) continue;
    AddTemplateRow(text);
  }
  if (count > 0) {
    m_templateList.SetCurSel(0);
    OnTemplateSelected();
  }
}

// A path without a row is added, to the list box and to the host's list, only if its file exists.
// Otherwise the selection is cleared with -1, and the later LoadTemplate finds no record and
// leaves the page without an open template.
void CRATemplatePage::SelectTemplatePath(const CString& path) {
  const int row = FindTemplateRow(path);
  if (row < 0 && file_exists(path)) {
    const int added = AddTemplateRow(path);
    m_templateList.SetCurSel(added);
    list2_append_to_end(m_pTemplateFileList, path.c_str(), 0);
  } else {
    m_templateList.SetCurSel(row);
  }
  m_strTemplatePath = path;
  ResetEntries();
}

void CRATemplatePage::LoadTemplate() {
  ResetEntries();
  RATemplateRecord* record = RecordOfRow(FindTemplateRow(m_strTemplatePath));
  if (!record) return;
  m_pEntries = &record->entries;
  if (record->loaded) return;
  record->loaded = 1;
  if (!ReadTemplateFile(m_strTemplatePath, record->entries, &record->understood)) {
    record->read_failed = true;
    MessageBox("Cannot open the specified Template File", nullptr, MB_OK);
  }
}

// The path needs a row by now, which is why callers run SelectTemplatePath first. LoadTemplate
// must precede FillEntryList, as it sets the lists that are shown.
void CRATemplatePage::OpenTemplate(const CString& path) {
  ResetEntries();
  m_strTemplatePath = path;
  LoadTemplate();
  FillEntryList();
  UpdateHorizontalExtent(m_entryList);
}

void CRATemplatePage::OpenSelectedTemplate() {
  const CString path = row_text(m_templateList, m_templateList.GetCurSel());
  SelectTemplatePath(path);
  OpenTemplate(path);
}

// An empty m_strEntryLabel means that no entry is being edited, and the call does nothing.
void CRATemplatePage::CommitPendingEntry() {
  if (!m_strEntryLabel.empty()) CommitEntry();
}

// ---- Handlers -----------------------------------------------------------------------------------

void CRATemplatePage::OnTemplateSelected() {
  // Must come first: opening the other template replaces the lists to which the pending entry
  // belongs.
  CommitPendingEntry();
  OpenSelectedTemplate();
}

void CRATemplatePage::OnEntrySelected() {
  CommitPendingEntry();
  ShowEntry(row_text(m_entryList, m_entryList.GetCurSel()));
}

void CRATemplatePage::OnNewEntry() {
  CommitPendingEntry();
  if (m_strTemplatePath.empty() || !m_pEntries) {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  const int n = m_pEntries->free_display_column();
  if (const std::string label = m_pEntries->free_new_entry_label(); !label.empty()) {
    m_rowEntries.push_back(static_cast<int>(m_pEntries->size()));
    m_pEntries->append(TemplateEntry{label, NewEntryDefinition(n)});
    MarkEntriesChanged();
    const int row = m_entryList.InsertString(-1, label);
    m_entryList.SetCurSel(row);
    ShowEntry(label);
  }
  m_labelBox.SetFocus();
  m_labelBox.SetSel(0, -1);
}

void CRATemplatePage::OnDeleteEntry() {
  const int row = m_entryList.GetCurSel();
  if (row < 0 || row >= static_cast<int>(m_rowEntries.size())) return;
  const int entry = m_rowEntries[static_cast<std::size_t>(row)];
  if (m_pEntries) m_pEntries->erase(static_cast<std::size_t>(entry));
  MarkEntriesChanged();
  m_entryList.DeleteString(static_cast<UINT>(row));
  m_rowEntries.erase(m_rowEntries.begin() + row);
  for (std::size_t i = static_cast<std::size_t>(row); i < m_rowEntries.size(); ++i) --m_rowEntries[i];
  const int rows = m_entryList.GetCount();
  m_entryList.SetCurSel(row < rows ? row : rows - 1);
  ClearEntryEditor();
  OnEntrySelected();
  UpdateHorizontalExtent(m_entryList);
}

void CRATemplatePage::OnNewTemplate() {
  CFileDialog chooser(FALSE, "*.tra", nullptr, kChooserFlags, kTemplateFilter, nullptr);
  if (chooser.DoModal() != IDOK) return;
  const CString path = chooser.GetPathName();
  CommitPendingEntry();
  // The empty template, written in one step like every template.
  if (!WriteTemplateFile(path, TemplateEntries())) return TellNotWritten(path);
  if (RATemplateRecord* record = RecordOfRow(FindTemplateRow(path))) {
    if (&record->entries == m_pEntries) ResetEntries();
    *record = RATemplateRecord{};
  }
  SelectTemplatePath(path);
  OpenTemplate(path);
  UpdateHorizontalExtent(m_templateList);
}

void CRATemplatePage::OnAddTemplate() {
  CFileDialog chooser(TRUE, "*.tra", nullptr, kChooserFlags, kTemplateFilter, nullptr);
  if (chooser.DoModal() != IDOK) return;
  const CString path = chooser.GetPathName();
  CommitPendingEntry();
  SelectTemplatePath(path);
  OpenTemplate(path);
  UpdateHorizontalExtent(m_templateList);
}

void CRATemplatePage::OnRemoveTemplate() {
  const int row = m_templateList.GetCurSel();
  if (row < 0) {
    UpdateHorizontalExtent(m_templateList);
    return;
  }
  RATemplateRecord* record = RecordOfRow(row);
  // The entry in the editor belongs to the open template: it goes with it.
  if (record && &record->entries == m_pEntries) ResetEntries();
  FreeRecord(record);
  const CString path = row_text(m_templateList, row);
  m_templateList.DeleteString(static_cast<UINT>(row));
  list2_delete_item(m_pTemplateFileList, path.c_str());
  const int rows = m_templateList.GetCount();
  m_templateList.SetCurSel(row < rows ? row : rows - 1);
  OpenSelectedTemplate();
  UpdateHorizontalExtent(m_templateList);
}

LRESULT CRATemplatePage::OnDestroy(WPARAM, LPARAM) {
  for (int row = 0; row < m_templateList.GetCount(); ++row) {
    FreeRecord(RecordOfRow(row));
    m_templateList.SetItemDataPtr(row, nullptr);
  }
  m_pEntries = nullptr;
  m_strEntryLabel.clear();
  m_nEntryIndex = m_nEntryRow = -1;
  m_rowEntries.clear();
  return Default();
}

void CRATemplatePage::TellNotWritten(const CString& path) {
  // The writer's reason where it has one; a template refused before any write has none.
  if (!ShowLastWriteFailure(m_hWnd, path))
    MessageBox(Format("File \"%s\" could not be written.", path.c_str()).c_str(), "Error", MB_ICONERROR | MB_OK);
}

bool CRATemplatePage::WriteBack(RATemplateRecord& record, const CString& path) {
  // Never read, or read and not changed: the file stays byte for byte as it is.
  if (!record.loaded || !record.changed) return true;
  // A file that exists but could not be read is never overwritten unseen.
  if (record.read_failed && file_exists(path)) return true;
  // Lines the reader could not take as entries would be lost: only when the person says so.
  if (!record.understood &&
      MessageBox(Format("The template file \"%s\" holds lines that are not entries, which replacing it would "
                        "lose.\nDo you want to replace it with the entries shown?",
                        path.c_str())
                     .c_str(),
                 "Reporting Assistant Options", MB_ICONWARNING | MB_YESNO) != IDYES)
    return true;
  if (!WriteTemplateFile(path, record.entries)) {
    TellNotWritten(path);
    return false;
  }
  record.changed = false;
  record.understood = true;
  return true;
}

BOOL CRATemplatePage::OnApply() {
  CommitPendingEntry();
  // Every template is tried; one that could not be written keeps the sheet open (Apply and OK
  // alike) with its entries, and nothing more is stored until it is.
  bool all_written = true;
  for (int row = 0; row < m_templateList.GetCount(); ++row) {
    RATemplateRecord* record = RecordOfRow(row);
    if (record && !WriteBack(*record, row_text(m_templateList, row))) all_written = false;
  }
  if (!all_written) return FALSE;
  SetModified(FALSE);
  // Without the host's list there is nothing to store.
  if (m_pTemplateFileList) {
    datafile::write_session data_file(m_strDataFile);
    if (!data_file.has_section(kTemplateListSection)) data_file.add_section(kTemplateListSection);
    data_file.store_list(kTemplateListSection, m_pTemplateFileList);
    // As on the report file page: said, and the sheet stays open.
    if (!data_file.close() && !m_strDataFile.empty() && ShowLastWriteFailure(m_hWnd, m_strDataFile)) return FALSE;
  }
  return CPropertyPage::OnApply();
}

LRESULT CRATemplatePage::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

const MessageMap* CRATemplatePage::GetMessageMap() const {
  static const MessageMap map(CPropertyPage::GetMessageMap(), {
      Command<&CRATemplatePage::OnNewEntry>(1013),
      Command<&CRATemplatePage::OnDeleteEntry>(1011),
      Command<&CRATemplatePage::OnNewTemplate>(1008),
      Command<&CRATemplatePage::OnAddTemplate>(1010),
      Command<&CRATemplatePage::OnUseEndPeriod>(1134),
      Command<&CRATemplatePage::OnSourceChanged>(1124, CBN_SELCHANGE),
      Notify<&CRATemplatePage::OnSourceRowArrow>(1129, UDN_DELTAPOS),
      Notify<&CRATemplatePage::OnSourceColumnArrow>(1128, UDN_DELTAPOS),
      Notify<&CRATemplatePage::OnDisplayColumnArrow>(1136, UDN_DELTAPOS),
      Command<&CRATemplatePage::OnTemplateSelected>(1138, LBN_SELCHANGE),
      Notify<&CRATemplatePage::OnEntryListClick>(1139, NM_CLICK),
      Notify<&CRATemplatePage::OnEntryListClick>(1139, NM_DBLCLK),
      Command<&CRATemplatePage::OnEntrySelected>(1139, LBN_SELCHANGE),
      Command<&CRATemplatePage::OnLabelLeft>(1140, EN_KILLFOCUS),
      Command<&CRATemplatePage::OnLabelChanged>(1140, EN_CHANGE),
      Command<&CRATemplatePage::OnDisplayColumnLeft>(1135, EN_KILLFOCUS),
      Command<&CRATemplatePage::OnSourceColumnLeft>(1123, EN_KILLFOCUS),
      Command<&CRATemplatePage::OnSourceRowLeft>(1125, EN_KILLFOCUS),
      Command<&CRATemplatePage::OnRemoveTemplate>(1009),
      Message<&CRATemplatePage::OnDestroy>(WM_DESTROY),
      Message<&CRATemplatePage::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx

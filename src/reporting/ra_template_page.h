// CRATemplatePage: the reporting assistant's "Report Templates" page. On the left the template
// files the host knows (the host's list, to which the user adds files and from which he removes
// them); on the right the entries of the selected template and the editor of one entry.
//
// Each template is read from its file the first time it is opened while the sheet is shown and
// edited in memory; apply writes back every template whose entries the person changed (asking
// first when the file holds lines that were not read as entries) and stores the list of known
// templates in the data file's "Reporting Assistant Template Information". A template that cannot
// be written is said, and apply fails, so the sheet stays open with the entries (on OK too).
// Editor fields reach the template's entries only when the entry is committed: when the label box
// loses the focus, before another entry or template is selected, before New Entry, and on apply.
#pragma once
#include <unordered_set>
#include <vector>

#include "platform/afx/button_ctrl.h"
#include "platform/afx/combo_box_ctrl.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/list_box_ctrl.h"
#include "platform/afx/property_page.h"
#include "platform/afx/spin_button_ctrl.h"
#include "reporting/ra_number_field.h"
#include "reporting/template_entries.h"
#include "tvx/lists.h"

namespace tvx {

inline constexpr const char kTemplateListSection[] = "Reporting Assistant Template Information";

// One row of the template list box: the template's entries, read once.
struct RATemplateRecord {
  int loaded = 0;  // 1 once the file was read (or a read was tried) while the sheet is shown
  // The read was tried and the file did not open. Apply then writes the entries only when no file
  // stands under the path, so a file that exists but cannot be read is never overwritten unseen.
  bool read_failed = false;
  // The file held only what was read as entries: writing them back loses nothing.
  bool understood = true;
  // The person changed the entries since they were read or last written.
  bool changed = false;
  TemplateEntries entries;
};

class CRATemplatePage : public CPropertyPage {
 public:
  enum { IDD = 152 };
  CRATemplatePage();
  ~CRATemplatePage() override;

  void SetTemplateFileList(tvx_list2_handle list) { m_pTemplateFileList = list; }
  void SetDataFile(const char* path) { m_strDataFile = path ? path : ""; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  const MessageMap* GetMessageMap() const override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Entries (ra_template_page.cpp).
  void ResetEntries();
  void FillEntryList();
  void UpdateHorizontalExtent(CListBox& list);
  // Templates.
  void FillTemplateList();
  void SelectTemplatePath(const CString& path);
  void LoadTemplate();
  void OpenTemplate(const CString& path);
  void OpenSelectedTemplate();
  int FindTemplateRow(const CString& path) const;  // exact text; -1 when there is none
  int AddTemplateRow(const CString& path);
  RATemplateRecord* RecordOfRow(int row) const;
  // The record of the open template's entries, or null.
  RATemplateRecord* OpenRecord() const;
  void MarkEntriesChanged();
  // Apply's writing of one template: false when it should have been written and was not.
  bool WriteBack(RATemplateRecord& record, const CString& path);
  // A template file that could not be written, told to the person.
  void TellNotWritten(const CString& path);
  void FreeRecord(RATemplateRecord* record);
  // Commits the entry in the editor when there is one.
  void CommitPendingEntry();

  // The entry editor (ra_entry_editor.cpp): the one mapping between an entry and the controls.
  void SelectSource(std::string_view token);
  void SetSourceKind(std::string_view display);
  void ClearEntryEditor();
  void ShowEntry(const CString& label);
  void ShowEntryDefinition(const CString& definition);
  TemplateEntry EntryOfEditor() const;
  void CommitEntry();
  CString SelectedSourceText() const;

  // Handlers.
  void OnNewEntry();
  void OnDeleteEntry();
  void OnNewTemplate();
  void OnAddTemplate();
  void OnRemoveTemplate();
  void OnUseEndPeriod();
  void OnSourceChanged();
  void OnTemplateSelected();
  void OnEntrySelected();
  void OnLabelLeft();
  void OnLabelChanged();
  void OnDisplayColumnLeft();
  void OnSourceColumnLeft() {}
  void OnSourceRowLeft();
  void OnSourceRowArrow(NMHDR* header, LRESULT* result) { m_sourceRow.OnArrow(header, result); }
  void OnSourceColumnArrow(NMHDR* header, LRESULT* result) { m_sourceColumn.OnArrow(header, result); }
  void OnDisplayColumnArrow(NMHDR* header, LRESULT* result) { m_displayColumn.OnArrow(header, result); }
  void OnEntryListClick(NMHDR*, LRESULT* result) { *result = 0; }
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CButton m_useEndPeriod;
  CListBox m_entryList;
  CEdit m_labelBox;
  CListBox m_templateList;
  CSpinButtonCtrl m_sourceRowSpin;
  CSpinButtonCtrl m_sourceColumnSpin;
  CSpinButtonCtrl m_displayColumnSpin;
  CEdit m_sourceRowBox;
  CEdit m_sourceColumnBox;
  CEdit m_displayColumnBox;
  CComboBox m_sourceBox;
  CButton m_deleteEntry;
  CButton m_newEntry;
  // The three numeric fields with their arrows.
  RANumberField m_displayColumn{m_displayColumnBox, m_displayColumnSpin, 250, RANumberField::Shown::number};
  RANumberField m_sourceColumn{m_sourceColumnBox, m_sourceColumnSpin, 250, RANumberField::Shown::letters};
  RANumberField m_sourceRow{m_sourceRowBox, m_sourceRowSpin, 10000, RANumberField::Shown::number};

  tvx_list2_handle m_pTemplateFileList = nullptr;
  TemplateEntries* m_pEntries = nullptr;  // the open template's
  CString m_strTemplatePath;
  CString m_strEntryLabel;
  CString m_strDataFile;
  // What the editor showed for the entry when it was put in, as the fields build it: a commit
  // that builds the same leaves the entry as it was read (bytes the fields cannot show included).
  TemplateEntry m_shownEntry;
  int m_nEntryIndex = -1;  // the entry in the editor: its position in the entries; -1 = none
  int m_nEntryRow = -1;    // and its row in the entry list box
  // Row i of the entry list box shows entry m_rowEntries[i]: entries without a label have no row.
  std::vector<int> m_rowEntries;
  // Records not yet freed by the window (a page whose window never closed frees them at the end).
  std::unordered_set<RATemplateRecord*> m_records;
};

}  // namespace tvx

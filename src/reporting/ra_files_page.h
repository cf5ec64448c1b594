// CRAFilesPage: the reporting assistant's "Report File" page. It ties one report file (".ics")
// to one template file (".tra"), kept as item 0 of the host's two lists, makes new blank report
// files, and on apply writes the pair into the data file's "Reporting Assistant Information".
#pragma once
#include "platform/afx/button_ctrl.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/property_page.h"
#include "tvx/lists.h"

namespace tvx {

inline constexpr const char kReportAssistantSection[] = "Reporting Assistant Information";

// TRUE when the path may name a report file: its file name is none of the suite's four standard
// reports ("equip.ics", "projsum.ics", "cashflow.ics", "execsum.ics", in any case, in any
// folder). Otherwise the refusal is shown in a box owned by the window, and FALSE.
BOOL CheckReportName(HWND owner, const CString& path);

// The companion of a report file, beside it: the report's name with the extension ".ict". The
// report's own ".ics" extension (in any case) becomes ".ict" in the same case; a name with
// another extension has that extension replaced, and a name without one gets ".ict" added.
CString ReportCompanionPath(const CString& report_path);

class CRAFilesPage : public CPropertyPage {
 public:
  enum { IDD = 151 };
  CRAFilesPage();

  void SetLists(tvx_list2_handle report_files, tvx_list2_handle report_templates) {
    m_pReportFileList = report_files;
    m_pReportTemplateList = report_templates;
  }
  void SetDataFile(const char* path) { m_strDataFile = path ? path : ""; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  const MessageMap* GetMessageMap() const override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnBrowseReport();
  void OnNewReport();
  void OnBrowseTemplate();
  LRESULT OnCommandHelp(WPARAM, LPARAM);
  // The chosen file exists, or the user has been told that it does not.
  bool ChosenFileExists(const CString& path);
  // Item 0 of both lists becomes the pair, the boxes show it, and Apply is enabled.
  void TakePair(const CString& report, const CString& report_template);

  CEdit m_reportPath;
  CButton m_newReport;
  CButton m_browseReport;
  CEdit m_templatePath;
  tvx_list2_handle m_pReportFileList = nullptr;
  tvx_list2_handle m_pReportTemplateList = nullptr;
  CString m_strEmptyReport;
  CString m_strEmptyCompanion;
  CString m_strDataFile;
};

}  // namespace tvx

// CReportAssistantSheet: the reporting assistant, a property sheet "Reporting Assistant Options"
// with the report file page and the template editor page. The sheet adds nothing to the property
// sheet's behaviour: OK, Cancel and Apply are its standard buttons, the tabs its pages' captions,
// and the template page is made only when its tab is first shown.
#pragma once
#include "platform/afx/property_sheet.h"
#include "reporting/ra_files_page.h"
#include "reporting/ra_template_page.h"

namespace tvx {

class CReportAssistantSheet : public CPropertySheet {
 public:
  explicit CReportAssistantSheet(CWnd* parent);

  CRAFilesPage m_filesPage;
  CRATemplatePage m_templatePage;
};

}  // namespace tvx

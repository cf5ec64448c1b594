/*
 * Builds the two-page options sheet, with the report file page first; both pages are members and
 * live as long as it.
 */
#include "reporting/report_assistant_sheet.h"

namespace tvx {

CReportAssistantSheet::CReportAssistantSheet(CWnd* parent) : CPropertySheet("Reporting Assistant Options", parent, 0) {
  AddPage(&m_filesPage);
  AddPage(&m_templatePage);
}

}  // namespace tvx

// CPrintInfo: what a print job's page loop keeps: the page range, the page being printed, the
// drawing rectangle and whether printing goes on.
#pragma once
#include "platform/afx/afx_types.h"
#include "platform/afx/cstring_util.h"

namespace tvx {

class CPrintInfo {
 public:
  void SetMinPage(UINT page) { min_page_ = page; }
  void SetMaxPage(UINT page) { max_page_ = page; }
  UINT GetMinPage() const { return min_page_; }
  UINT GetMaxPage() const { return max_page_; }
  // Every page is asked for: the range is the whole document.
  UINT GetFromPage() const { return min_page_; }
  UINT GetToPage() const { return max_page_; }

  BOOL m_bContinuePrinting = TRUE;  // cleared when the document has no further page
  UINT m_nCurPage = 1;
  RECT m_rectDraw{};                // the page's drawing area, in device units
  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;
  void* m_lpUserData = nullptr;
  CString m_strPageDesc;

 private:
  UINT min_page_ = 1;
  UINT max_page_ = 0xFFFF;
};

}  // namespace tvx

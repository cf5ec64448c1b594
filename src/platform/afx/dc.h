// CDC: the class library's device context object over platform/gdi's DeviceContext. A CDC that
// holds a device context deletes it when it is destroyed (DeleteDC), as a printer context handed
// over by the print dialog expects; Detach gives it away first.
#pragma once
#include <string_view>

#include "platform/afx/afx_types.h"
#include "platform/gdi/device_context.h"

namespace tvx {

class CFont;

using HDC = gdi::HDC;
using TEXTMETRIC = gdi::TextMetrics;

// The platform's document record for StartDoc (40 bytes, as on 64-bit Windows).
struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  const char* lpszDocName = nullptr;
  const char* lpszOutput = nullptr;
  const char* lpszDatatype = nullptr;
  DWORD fwType = 0;
};

class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  BOOL Attach(HDC dc);
  HDC Detach();
  // Deletes the device context the object holds.
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }

  // Measuring.
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  SIZE GetTextExtent(std::string_view text) const;
  // The extent of tabbed text: cx and cy are the low and high 16 bits of the device's answer,
  // each taken as a signed number.
  SIZE GetTabbedTextExtent(std::string_view text, int tab_count, const int* tab_stops) const;
  SIZE GetTabbedTextExtent(const char* text, int count, int tab_count, const int* tab_stops) const;
  BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
  int GetDeviceCaps(int index) const;

  // Drawing.
  BOOL TextOut(int x, int y, std::string_view text);
  SIZE TabbedTextOut(int x, int y, std::string_view text, int tab_count, const int* tab_stops, int tab_origin);
  SIZE TabbedTextOut(int x, int y, const char* text, int count, int tab_count, const int* tab_stops,
                     int tab_origin);
  int DrawText(std::string_view text, RECT* rect, UINT format);
  // A count of -1 reads to the terminator (a null text is empty); a count of 0 draws nothing and
  // leaves the rectangle as it was.
  int DrawText(const char* text, int count, RECT* rect, UINT format);
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);
  void FillSolidRect(const RECT* rect, COLORREF color);
  // Selects a font and returns a temporary object for the one it replaces (nullptr: the default).
  CFont* SelectObject(CFont* font);

  // Clipping and state.
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT* rect);
  BOOL RectVisible(const RECT* rect) const;
  int SaveDC();
  BOOL RestoreDC(int saved);

  // Printing. StartDoc answers a job id (> 0) or a failure (<= 0); the page calls > 0 on success.
  int StartDoc(const DOCINFO* info);
  int StartDoc(const char* document_name);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

  HDC m_hDC = nullptr;
  BOOL m_bPrinting = FALSE;
};

}  // namespace tvx

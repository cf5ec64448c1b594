/*
 * Wraps a raw device context pointer in an object that owns it from Attach until Detach or
 * DeleteDC. Measuring, drawing and printing calls are passed on to that context, and without one
 * they return a neutral or error value instead of dereferencing null. Overloads taking a pointer
 * and a count turn them into a string view first, then share the path of the string view versions.
 */
#include "platform/afx/dc.h"

#include <cstring>

#include "platform/afx/font.h"

namespace tvx {
namespace {

SIZE size_of(DWORD packed) {
  // The casts to short keep the sign: 0x0010FFFF gives cx -1 and cy 16.
  return SIZE{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

std::string_view counted(const char* text, int count) {
  if (!text) return {};
  // A count of 0 or more is used as given, without looking for a terminator, so it must not exceed
  // the text's length.
  return std::string_view(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
}

}  // namespace

// With 8-byte pointers: 4 bytes for cbSize, 4 of padding, 24 for three pointers, 4 for fwType and
// 4 of tail padding make 40.
static_assert(sizeof(void*) != 8 || sizeof(DOCINFO) == 40, "DOCINFO is 40 bytes on 64-bit systems");

CDC::~CDC() { DeleteDC(); }

BOOL CDC::Attach(HDC dc) {
  // Refusing while a context is held keeps that one from being overwritten and leaked; the caller
  // still owns the refused one.
  if (m_hDC || !dc) return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  return dc;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach clears the member before the delete, so a second DeleteDC, such as the destructor's
  // after an explicit call, finds null and does nothing.
  delete Detach();
  return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const { return m_hDC && metrics ? m_hDC->get_text_metrics(metrics) : FALSE; }
SIZE CDC::GetTextExtent(std::string_view text) const { return m_hDC ? m_hDC->get_text_extent(text) : SIZE{}; }

SIZE CDC::GetTabbedTextExtent(std::string_view text, int tab_count, const int* tab_stops) const {
  return m_hDC ? size_of(m_hDC->get_tabbed_text_extent(text, tab_count, tab_stops)) : SIZE{};
}

SIZE CDC::GetTabbedTextExtent(const char* text, int count, int tab_count, const int* tab_stops) const {
  return GetTabbedTextExtent(counted(text, count), tab_count, tab_stops);
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const {
  return m_hDC && widths ? m_hDC->get_char_width(first, last, widths) : FALSE;
}

int CDC::GetDeviceCaps(int index) const { return m_hDC ? m_hDC->get_device_caps(index) : 0; }

BOOL CDC::TextOut(int x, int y, std::string_view text) { return m_hDC ? m_hDC->text_out(x, y, text) : FALSE; }

SIZE CDC::TabbedTextOut(int x, int y, std::string_view text, int tab_count, const int* tab_stops, int tab_origin) {
  if (!m_hDC) return SIZE{};
  return size_of(static_cast<DWORD>(m_hDC->tabbed_text_out(x, y, text, tab_count, tab_stops, tab_origin)));
}

SIZE CDC::TabbedTextOut(int x, int y, const char* text, int count, int tab_count, const int* tab_stops, int tab_origin) {
  return TabbedTextOut(x, y, counted(text, count), tab_count, tab_stops, tab_origin);
}

int CDC::DrawText(std::string_view text, RECT* rect, UINT format) { return m_hDC && rect ? m_hDC->draw_text(text, rect, format) : 0; }

int CDC::DrawText(const char* text, int count, RECT* rect, UINT format) {
  // Must come before the shared path, where an empty view would still reach draw_text along with
  // the caller's rectangle.
  if (count == 0) return 0;
  return DrawText(counted(text, count), rect, format);
}
// The 0 returned without a device context is also the value of black, so it does not tell a caller
// that the call failed.
COLORREF CDC::SetTextColor(COLORREF color) { return m_hDC ? m_hDC->set_text_color(color) : 0; }
COLORREF CDC::SetBkColor(COLORREF color) { return m_hDC ? m_hDC->set_bk_color(color) : 0; }
int CDC::SetBkMode(int mode) { return m_hDC ? m_hDC->set_bk_mode(mode) : 0; }

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (m_hDC && rect) m_hDC->fill_rect(*rect, color);
}

CFont* CDC::SelectObject(CFont* font) {
  if (!m_hDC) return nullptr;
  // A null font passes a null handle on to select_font. The returned object is temporary and goes
  // when CWinApp::OnIdle clears the font map.
  return CFont::FromHandle(m_hDC->select_font(font ? font->m_hObject : nullptr));
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return m_hDC ? m_hDC->intersect_clip_rect(left, top, right, bottom) : gdi::RGN_ERROR;
}

int CDC::IntersectClipRect(const RECT* rect) {
  return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : gdi::RGN_ERROR;
}

BOOL CDC::RectVisible(const RECT* rect) const { return m_hDC && rect ? m_hDC->rect_visible(*rect) : FALSE; }
int CDC::SaveDC() { return m_hDC ? m_hDC->save_dc() : 0; }
BOOL CDC::RestoreDC(int saved) { return m_hDC ? m_hDC->restore_dc(saved) : FALSE; }

int CDC::StartDoc(const DOCINFO* info) {
  if (!m_hDC || !info) return gdi::SP_ERROR;
  // Just the document name reaches the device; the record's other fields are not read here, and a
  // null name becomes an empty one.
  return m_hDC->start_doc(info->lpszDocName ? info->lpszDocName : "");
}

int CDC::StartDoc(const char* document_name) {
  DOCINFO info;
  info.lpszDocName = document_name;
  return StartDoc(&info);
}

int CDC::StartPage() { return m_hDC ? m_hDC->start_page() : gdi::SP_ERROR; }
int CDC::EndPage() { return m_hDC ? m_hDC->end_page() : gdi::SP_ERROR; }
int CDC::EndDoc() { return m_hDC ? m_hDC->end_doc() : gdi::SP_ERROR; }
int CDC::AbortDoc() { return m_hDC ? m_hDC->abort_doc() : gdi::SP_ERROR; }

}  // namespace tvx

// CFont: a font object made from a logical font record. It owns its font until DeleteObject or
// its destruction. FromHandle gives a temporary object for a font it does not own (a window's
// font), released with the temporary windows at idle time.
#pragma once
#include <memory>

#include "platform/afx/afx_types.h"
#include "platform/gdi/font.h"

namespace tvx {

// The platform's logical font record.
struct LOGFONT {
  LONG lfHeight = 0;  // negative: character height in pixels; positive: cell height
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
};

class CFont {
 public:
  CFont() = default;
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // FALSE when the object holds a font already or the record is null.
  BOOL CreateFontIndirect(const LOGFONT* log_font);
  // A font of point_size tenths of a point (96 pixels per inch) in a face.
  BOOL CreatePointFont(int point_size, const char* face_name);
  BOOL DeleteObject();
  BOOL GetLogFont(LOGFONT* log_font) const;
  HFONT GetSafeHandle() const { return m_hObject; }
  operator HFONT() const { return m_hObject; }

  static CFont* FromHandle(HFONT font);
  static void DeleteTempMap();

  HFONT m_hObject = nullptr;

 private:
  std::unique_ptr<gdi::Font> owned_;
};

}  // namespace tvx

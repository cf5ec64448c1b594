/*
 * Wraps gdi fonts in CFont objects, which either own their font through owned_ or merely point at
 * one. CreateFontIndirect makes the owning kind, while FromHandle keeps the borrowing kind in a
 * map for each thread until DeleteTempMap clears it.
 */
#include "platform/afx/font.h"

#include <cstring>
#include <unordered_map>

namespace tvx {
namespace {

gdi::LogFont to_gdi(const LOGFONT& lf) {
  gdi::LogFont out;
  out.height = lf.lfHeight;
  out.width = lf.lfWidth;
  out.weight = lf.lfWeight;
  out.italic = lf.lfItalic != 0;
  out.underline = lf.lfUnderline != 0;
  // strnlen bounds the read, since a caller's record may fill the whole array without a
  // terminator.
  out.face_name.assign(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
  return out;
}

thread_local bool t_fonts_gone = false;

struct TempFonts {
  std::unordered_map<HFONT, std::unique_ptr<CFont>> fonts;
  // This body runs before the map is destroyed, so later calls on the exiting thread get null from
  // temp_fonts instead of a dead map.
  ~TempFonts() { t_fonts_gone = true; }
};

TempFonts* temp_fonts() {
  if (t_fonts_gone) return nullptr;
  thread_local TempFonts t;
  return &t;
}

}  // namespace

CFont::~CFont() { DeleteObject(); }

BOOL CFont::CreateFontIndirect(const LOGFONT* log_font) {
  if (!log_font || m_hObject) return FALSE;
  owned_ = std::make_unique<gdi::Font>(to_gdi(*log_font));
  m_hObject = owned_.get();
  return TRUE;
}

// Multiplying before dividing keeps precision, and adding 5 rounds to the nearest pixel: 120 gives
// 160, then 165 / 10 = 16, so the height is -16.
BOOL CFont::CreatePointFont(int point_size, const char* face_name) {
  LOGFONT lf;
  // Tenths of a point at 96 pixels per inch, as a character height.
  lf.lfHeight = -((point_size * 96 / 72 + 5) / 10);
  if (face_name) std::strncpy(lf.lfFaceName, face_name, sizeof lf.lfFaceName - 1);
  return CreateFontIndirect(&lf);
}

// For a borrowed font owned_ is empty, so this detaches the object and frees nothing.
BOOL CFont::DeleteObject() {
  if (!m_hObject) return FALSE;
  m_hObject = nullptr;
  owned_.reset();
  return TRUE;
}

// Only the fields that to_gdi carries over come back; the others read as zero.
BOOL CFont::GetLogFont(LOGFONT* log_font) const {
  if (!log_font || !m_hObject) return FALSE;
  const gdi::LogFont& f = m_hObject->log_font();
  *log_font = LOGFONT{};
  log_font->lfHeight = f.height;
  log_font->lfWidth = f.width;
  log_font->lfWeight = f.weight;
  log_font->lfItalic = f.italic ? 1 : 0;
  log_font->lfUnderline = f.underline ? 1 : 0;
  std::strncpy(log_font->lfFaceName, f.face_name.c_str(), sizeof log_font->lfFaceName - 1);
  return TRUE;
}

// Repeated calls for one handle share an object, and DeleteTempMap invalidates the returned
// pointers.
CFont* CFont::FromHandle(HFONT font) {
  TempFonts* t = temp_fonts();
  if (!font || !t) return nullptr;
  auto& slot = t->fonts[font];
  if (!slot) {
    slot = std::make_unique<CFont>();
    slot->m_hObject = font;  // not owned: a temporary object never deletes the font
  }
  return slot.get();
}

void CFont::DeleteTempMap() {
  if (TempFonts* t = temp_fonts()) t->fonts.clear();
}

}  // namespace tvx

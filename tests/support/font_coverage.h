// What the installed fonts cover, asked of fontconfig: the glyph coverage a drawn text is
// expected to reach (a box only for a character no installed face has).
#pragma once
#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <string_view>

#include "common/code_page.h"
#include "platform/gdi/grapheme.h"

namespace tvx::testing {

inline bool installed_face_has(char32_t c) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool has = fonts != nullptr && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcCharSetDestroy(set);
  FcPatternDestroy(pattern);
  return has;
}

// The boxes drawing the UTF-8 text must show: one per inked character no installed face has
// (marks, joiners and variation selectors go with their character).
inline std::size_t expected_boxes(std::string_view utf8) {
  std::size_t boxes = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = chars::decode_char(utf8, i, chars::CodePage::Utf8);
    if (c > 0x20 && !gdi::extends_grapheme(c) && c != 0xFE0F && !installed_face_has(c)) ++boxes;
  }
  return boxes;
}

}  // namespace tvx::testing

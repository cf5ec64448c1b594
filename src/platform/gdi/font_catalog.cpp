/*
 * Turns a font request into a RealFont with device-unit metrics, byte advances and glyphs.
 * realize() asks match() for a face, which comes from an answer kept from an earlier run or from
 * fontconfig, and open_face() loads it and reads its measures in font units for realize() to
 * scale. Characters that face lacks go from lookup() to fallback_face(), which searches
 * fontconfig's sorted list, and use_face() adds the face found to the font. Each stage keeps its
 * results in a map, and the single catalog is shared by all fonts. New fontconfig answers reach
 * the kept cache only through save_matches().
 */
#include "platform/gdi/font_catalog.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "platform/gdi/font_match_cache.h"
#include "platform/gdi/shaping_library.h"

namespace tvx::gdi {

// One opened font file with one set of synthesized styles. Its measures stay in font units, so
// fonts of different sizes can share it.
struct CatalogFace {
  FT_Face ft = nullptr;
  cairo_font_face_t* cairo = nullptr;
  // Vertical metrics in font units, as Windows reads them (OS/2 win metrics, hhea line gap).
  int units_per_em = 2048;
  int win_ascent = 0;
  int win_descent = 0;
  int external_gap = 0;
  int ave_width = 0;
  int max_width = 0;
  bool fixed_pitch = false;
  bool bold = false;
};

// Shared by requests that differ only in size or in weights on the same side of the bold limit.
// weight is that of the first such request, which is enough because it is only tested with
// wants_bold().
struct CatalogMatch {
  std::string family;
  CatalogFace* face = nullptr;
  LONG weight = 0;
  bool italic = false;
  // The installed faces best for the family, best first (fontconfig's sort), made on the first
  // character the face lacks; each font's character set is taken from it when first needed.
  bool sorted = false;
  // Stays nullptr when the sort gives nothing; the fallback search then finds no face.
  FcFontSet* fallbacks = nullptr;
  std::unordered_map<char32_t, CatalogFace*> chosen;  // per character, nullptr for none
};

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The Windows dialog faces and the free faces that keep their metrics, best first.
std::vector<std::string> candidates_for(std::string_view face_name) {
  // The comparison ignores case. A name that is not listed goes to fontconfig unchanged as the
  // only candidate, so whatever fontconfig offers for it is accepted.
  const std::string name = lower(face_name);
  if (name.empty() || name == "ms sans serif" || name == "system") return {"Liberation Sans", "DejaVu Sans"};
  if (name == "courier new") return {"Liberation Mono", "DejaVu Sans Mono"};
  return {std::string(face_name)};
}

// Weights collapse to two classes: 0, 400 and 500 are regular, 600 and 700 are bold.
bool wants_bold(LONG weight) { return weight >= FW_SEMIBOLD; }

int round_int(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// fontconfig keeps pieces of its parsed configuration where the leak checker cannot see them
// until FcFini, which a library must not call (its host may still use fontconfig). The checker
// sees those allocations only as made inside libfontconfig (the library has no frame pointers),
// so that is what is excused; every pattern this file makes is destroyed where it is made.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Lets save_matches() see whether a catalog exists without making one.
FontCatalog* made_catalog = nullptr;  // once instance() has made it

// fontconfig's answers of earlier runs (font_match_cache.h); never destroyed, as the catalog.
FontMatchCache& kept_matches() {
  static FontMatchCache* kept = new FontMatchCache();
  return *kept;
}

}  // namespace

FontCatalog& FontCatalog::instance() {
  static FontCatalog* catalog = made_catalog = new FontCatalog();
  return *catalog;
}

// Does nothing when no font was ever asked for or when every match came from the kept answers. The
// list is emptied after storing, so a second call does not store the same answers again.
void FontCatalog::save_matches() {
  if (!made_catalog || made_catalog->unsaved_.empty()) return;
  kept_matches().store(made_catalog->unsaved_);
  made_catalog->unsaved_.clear();
}

// If FreeType cannot start, the library pointer stays null, open_face() answers nullptr and
// realize() falls back to a plain cell.
FontCatalog::FontCatalog() {
  FT_Library lib = nullptr;
  FT_Init_FreeType(&lib);
  ft_library_ = lib;
}

// Opens a face once per file, index and synthesized style. The style is part of the key because it
// is set on the cairo face, so a regular file and its emboldened form need separate entries.
// Answers nullptr when the file cannot be opened, and this is not remembered here.
FontCatalog::Face* FontCatalog::open_face(const std::string& file, int index, int synthesize) {
  const std::string key = file + '\n' + std::to_string(index) + '\n' + std::to_string(synthesize);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  FT_Face ft = nullptr;
  if (ft_library_ == nullptr || FT_New_Face(static_cast<FT_Library>(ft_library_), file.c_str(), index, &ft) != 0)
    return nullptr;
  auto face = std::make_unique<Face>();
  face->ft = ft;
  // FreeType reports 0 units for fonts that are not scalable; later divisions need a positive
  // value.
  face->units_per_em = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    face->win_ascent = os2->usWinAscent;
    face->win_descent = os2->usWinDescent;
  } else {
    face->win_ascent = ft->ascender;
    // FreeType's descender is negative below the baseline, while win_descent is a positive
    // distance.
    face->win_descent = -ft->descender;
  }
  // Last resort that keeps the cell height above zero, since realize() divides by it: 2048 units
  // give 1638 above and 409 below.
  if (face->win_ascent + face->win_descent <= 0) {
    face->win_ascent = face->units_per_em * 4 / 5;
    face->win_descent = face->units_per_em / 5;
  }
  if (hhea != nullptr) {
    int hhea_height = hhea->Ascender - hhea->Descender;
    // The part of the line gap that the win metrics already cover is taken off: a gap of 100 with
    // a win height of 2300 and an hhea height of 2250 leaves 50. Descender is negative, so
    // subtracting it adds its depth.
    face->external_gap = std::max(0, hhea->Line_Gap - ((face->win_ascent + face->win_descent) - hhea_height));
    face->max_width = hhea->advance_Width_Max;
  } else {
    face->max_width = ft->max_advance_width;
  }
  face->ave_width = (os2 != nullptr && os2->xAvgCharWidth > 0) ? os2->xAvgCharWidth : 0;
  // Without an average in the OS/2 table the width of 'x' serves, and failing that half an em, so
  // ave_width is normally above zero for the division in realize().
  if (face->ave_width == 0) {
    FT_Fixed adv = 0;
    FT_Get_Advance(ft, FT_Get_Char_Index(ft, 'x'), FT_LOAD_NO_SCALE, &adv);
    face->ave_width = static_cast<int>(adv > 0 ? adv : face->units_per_em / 2);
  }
  face->fixed_pitch = FT_IS_FIXED_WIDTH(ft);
  face->bold = (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  face->cairo = cairo_ft_font_face_create_for_ft_face(ft, 0);
  if (synthesize != 0) cairo_ft_font_face_set_synthesize(face->cairo, static_cast<unsigned>(synthesize));
  return faces_.emplace(key, std::move(face)).first->second.get();
}

// Finds the face for a name, weight class and slant. The Match returned may have a null face; that
// result is cached too, so a failed search is not repeated. Entries are held by pointer, which
// lets a RealFont keep the address of its Match while the map grows.
FontCatalog::Match& FontCatalog::match(std::string_view face_name, LONG weight, bool italic) {
  // Arial at weight 700 in italic gives "arial", a line break and "bi"; weights 400 and 500 give
  // the same key.
  const std::string key = lower(face_name) + '\n' + (wants_bold(weight) ? "b" : "r") + (italic ? "i" : "");
  auto it = matches_.find(key);
  if (it != matches_.end()) return *it->second;

  auto result = std::make_unique<Match>();
  result->weight = weight;
  result->italic = italic;
  // fontconfig's answer of an earlier run, while its font file is unchanged: no configuration
  // to read at start-up (font_match_cache.h).
  const std::string kept_key = lower(face_name) + '|' + (wants_bold(weight) ? "b" : "r") + (italic ? "i" : "");
  if (std::optional<FontFileMatch> known = kept_matches().find(kept_key)) {
    result->face = open_face(known->file, known->index, known->synthesize);
    result->family = known->family;
    // A kept answer whose file no longer opens is not final: the search below runs and replaces
    // the family.
    if (result->face != nullptr) return *matches_.emplace(key, std::move(result)).first->second;
  }
  const std::vector<std::string> candidates = candidates_for(face_name);
  for (std::size_t c = 0; c < candidates.size() && result->face == nullptr; ++c) {
    const bool last = c + 1 == candidates.size();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(candidates[c].c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, wants_bold(weight) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to be applied before FcFontMatch: the first adds the configured
    // aliases and rules, the second fills in properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &status);
    FcPatternDestroy(pattern);
    if (found == nullptr) continue;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0, fc_weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetString(found, FC_FAMILY, 0, &family);
    FcPatternGetString(found, FC_FILE, 0, &file);
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &fc_weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // The family and file strings belong to the found pattern, so they are copied before it is
    // destroyed below.
    const std::string got = family ? reinterpret_cast<const char*>(family) : "";
    // An alias is taken only when fontconfig really has it; the last candidate takes whatever
    // fontconfig offers in its place.
    if (file != nullptr && (last || lower(got) == lower(candidates[c]))) {
      // Styles the font found does not have are imitated: a bold request answered by a regular
      // file is emboldened, and an upright file is slanted for italic. One that is already italic
      // or oblique is not slanted again.
      int synthesize = 0;
      if (wants_bold(weight) && fc_weight < FC_WEIGHT_DEMIBOLD) synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
      if (italic && slant == FC_SLANT_ROMAN) synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
      result->face = open_face(reinterpret_cast<const char*>(file), index, synthesize);
      result->family = got;
      // Only an answer whose file really opened is queued for save_matches().
      if (result->face != nullptr) unsaved_.push_back({kept_key, {got, reinterpret_cast<const char*>(file), index, synthesize}});
    }
    FcPatternDestroy(found);
  }
  return *matches_.emplace(key, std::move(result)).first->second;
}

// Resolves the name as realize() would, so it may open the font file. The answer is empty when no
// font was found.
std::string FontCatalog::mapped_family(std::string_view face_name, LONG weight, bool italic) {
  return match(face_name, weight, italic).family;
}

// Builds the font for one request and keeps it for later calls. The code page is part of the key
// because the byte tables depend on it. The request is keyed as written, so weights 0 and 400 make
// two entries with equal measures.
const RealFont& FontCatalog::realize(const LogFont& request, chars::CodePage page) {
  const std::string key = lower(request.face_name) + '\n' + std::to_string(request.height) + ',' +
                          std::to_string(request.width) + ',' + std::to_string(request.weight) + ',' +
                          (request.italic ? 'i' : '-') + (request.underline ? 'u' : '-') +
                          (page == chars::CodePage::Utf8 ? '8' : 'w');
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return *it->second;

  auto font = std::make_unique<RealFont>();
  Match& m = match(request.face_name, request.weight, request.italic);
  Face* face = m.face;
  font->match_ = &m;
  font->family = m.family;
  font->underline = request.underline;
  TextMetrics& tm = font->metrics;
  tm.tmWeight = request.weight != 0 ? request.weight : FW_NORMAL;
  if (face == nullptr) {
    // No font at all on this machine: measure as a plain cell so that layout still works.
    const int h = request.height == 0 ? 12 : std::abs(request.height);
    // A request of -13 gives height 13, ascent 10, descent 3 and width 6. No face is added, so
    // lookup() answers the average width for each character.
    tm.tmHeight = h;
    tm.tmAscent = h * 4 / 5;
    tm.tmDescent = h - tm.tmAscent;
    tm.tmAveCharWidth = tm.tmMaxCharWidth = std::max(1, h / 2);
    font->byte_advance.fill(tm.tmAveCharWidth);
    return *fonts_.emplace(key, std::move(font)).first->second;
  }

  const double cell = face->win_ascent + face->win_descent;
  double em;  // em size in device units
  if (request.height > 0) {
    // A cell height: ascent and descent share it, rounded as one.
    const double scale = request.height / cell;
    // With win ascent 1854, descent 434 and 2048 units per em, height 16 gives an em of about
    // 14.3, ascent 13 and descent 3. The descent is the remainder, so the cell is exactly as high
    // as asked.
    em = scale * face->units_per_em;
    tm.tmAscent = round_int(face->win_ascent * scale);
    tm.tmDescent = request.height - tm.tmAscent;
  } else {
    // A negative height is the em itself and 0 means 12. With the same face, -13 gives ascent 12
    // and descent 3, so a cell of 15 and an internal leading of 2.
    em = request.height == 0 ? 12.0 : -request.height;
    const double scale = em / face->units_per_em;
    tm.tmAscent = round_int(face->win_ascent * scale);
    tm.tmDescent = round_int(face->win_descent * scale);
  }
  const double scale_y = em / face->units_per_em;
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - round_int(em));
  tm.tmExternalLeading = round_int(face->external_gap * scale_y);
  double scale_x = scale_y;
  // A requested width stretches the glyphs sideways until the average character has that width;
  // without one, both directions share a scale.
  if (request.width > 0) scale_x = static_cast<double>(request.width) / face->ave_width;
  tm.tmAveCharWidth = std::max(1, round_int(face->ave_width * scale_x));
  tm.tmMaxCharWidth = std::max<LONG>(tm.tmAveCharWidth, round_int(face->max_width * scale_x));

  // The font's own face is always entry 0. lookup() starts there and the byte table below relies
  // on it.
  font->faces_.push_back({.face = face, .ft = face->ft, .cairo = face->cairo, .scale_x = scale_x});
  font->face = face->cairo;
  font->em_y = em;
  font->em_x = em * scale_x / scale_y;
  if (face->fixed_pitch) {
    // Give the glyphs exactly the integer advance we place them at: a PDF then needs no
    // per-glyph position corrections (smaller, much faster to write).
    FT_Fixed adv = 0;
    // For an advance of 1229 in 2048 units at 13 device units per em, 7.8 rounds to 8 and em_x
    // becomes about 13.33, at which the glyph is exactly 8 wide.
    FT_Get_Advance(face->ft, FT_Get_Char_Index(face->ft, '0'), FT_LOAD_NO_SCALE, &adv);
    if (adv > 0)
      font->em_x = round_int(static_cast<double>(adv) * scale_x) * face->units_per_em / static_cast<double>(adv);
  }
  for (int b = 0; b < 256; ++b) {
    if (page == chars::CodePage::Utf8 && b >= 0x80) {
      font->byte_advance[static_cast<std::size_t>(b)] = tm.tmAveCharWidth;
      continue;
    }
    std::string one(1, static_cast<char>(b));
    std::size_t i = 0;
    RealFont::Glyph g = font->lookup(decode_char(one, i, page));
    font->byte_advance[static_cast<std::size_t>(b)] = g.advance;
    // A glyph index has meaning only within its own face and this table holds no face, so a byte
    // found in a fallback face is stored as 0. Its advance is still the right one.
    font->byte_glyph[static_cast<std::size_t>(b)] = g.face == 0 ? g.index : 0;
  }
  return *fonts_.emplace(key, std::move(font)).first->second;
}

// Finds another installed face that has the character, or nullptr. The first call for a Match
// sorts the installed fonts, and later calls reuse that list.
FontCatalog::Face* FontCatalog::fallback_face(Match& m, char32_t code_point) {
  auto known = m.chosen.find(code_point);
  if (known != m.chosen.end()) return known->second;
  if (!m.sorted) {
    // Set before the sort, so a sort that gives nothing is not tried again for each character.
    m.sorted = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(m.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, wants_bold(m.weight) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, m.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    // FcTrue trims fonts that add no characters to those before them, which shortens the search.
    m.fallbacks = FcFontSort(nullptr, pattern, FcTrue, nullptr, &status);
    FcPatternDestroy(pattern);
  }
  Face* chosen = nullptr;
  for (int f = 0; m.fallbacks != nullptr && f < m.fallbacks->nfont && chosen == nullptr; ++f) {
    FcPattern* font = m.fallbacks->fonts[f];
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // The character set recorded by fontconfig is checked first, so files are opened only for
    // fonts that claim the character.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, code_point))
      continue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    int fc_weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &fc_weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    int synthesize = 0;
    if (wants_bold(m.weight) && fc_weight < FC_WEIGHT_DEMIBOLD) synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (m.italic && slant == FC_SLANT_ROMAN) synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    Face* face = open_face(reinterpret_cast<const char*>(file), index, synthesize);
    // The opened face must confirm the character through its own character map; otherwise the
    // search goes on to the next font.
    if (face != nullptr && face != m.face && FT_Get_Char_Index(face->ft, code_point) != 0) chosen = face;
  }
  // A failed search is stored as well, so a character no font has costs one pass through the list.
  m.chosen.emplace(code_point, chosen);
  return chosen;
}

namespace {

// Characters that leave no ink: never a reason to look for another face.
bool inkless(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD; }

}  // namespace

// Answers the face's position in faces_, adding it on first use. Glyphs carry this number, so
// existing entries must keep their places.
std::uint16_t RealFont::use_face(CatalogFace* face) const {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].face == face) return static_cast<std::uint16_t>(i);
  // The same em size as the font's own face: em_x device units per em.
  faces_.push_back({.face = face, .ft = face->ft, .cairo = face->cairo,
                    .scale_x = em_x / static_cast<double>(face->units_per_em)});
  return static_cast<std::uint16_t>(faces_.size() - 1);
}

// Finds glyph, advance and face without the caches of glyph_of(). If no fallback has the
// character, glyph 0 of the font's own face remains, and its advance is used.
RealFont::Glyph RealFont::lookup(char32_t code_point) const {
  if (faces_.empty()) return {0, metrics.tmAveCharWidth, 0};
  Glyph g;
  FT_Face ft = faces_[0].ft;
  g.index = FT_Get_Char_Index(ft, code_point);
  if (g.index == 0 && !inkless(code_point) && match_ != nullptr) {
    if (CatalogFace* other = FontCatalog::instance().fallback_face(*match_, code_point)) {
      g.face = use_face(other);
      // The face, its scale and the glyph index must change together, as the advance below is read
      // from ft and scaled by g.face.
      ft = other->ft;
      g.index = FT_Get_Char_Index(ft, code_point);
    }
  }
  FT_Fixed adv = 0;
  FT_Get_Advance(ft, g.index, FT_LOAD_NO_SCALE, &adv);
  // Rounded to whole device units per character: 1139 font units at 13 / 2048 are 7.23, so 7.
  g.advance = static_cast<int>(std::lround(static_cast<double>(adv) * faces_[g.face].scale_x));
  return g;
}

// Looks in two caches before lookup(). recent_ has one slot per remainder, so characters with the
// same remainder displace each other there, but others_ keeps them all and the costly lookup runs
// once per character.
RealFont::Glyph RealFont::glyph_of(char32_t code_point) const {
  Recent& slot = recent_[code_point % recent_.size()];
  if (slot.code_point == code_point) return slot.glyph;
  auto it = others_.find(code_point);
  if (it == others_.end()) it = others_.emplace(code_point, lookup(code_point)).first;
  slot = {code_point, it->second};
  return it->second;
}

// True also when only a fallback face has the character; face_has() asks about one given face.
bool RealFont::covers(char32_t code_point) const { return glyph_of(code_point).index != 0; }

bool RealFont::face_has(std::uint16_t face, char32_t code_point) const {
  return face < faces_.size() && FT_Get_Char_Index(faces_[face].ft, code_point) != 0;
}

// Makes the HarfBuzz font for a face on first use and keeps it with the face. The index must be
// one already in faces_. Without the shaping library the answer is nullptr.
hb_font_t* RealFont::shaping_font(std::uint16_t face) const {
  const FaceUse& use = faces_[face];
  if (use.shaping == nullptr) {
    // Positions in font units: the font's own scale turns them into device units, exactly as the
    // advances of unshaped text are found.
    const ShapingLibrary* hb = ShapingLibrary::get();
    if (hb == nullptr) return nullptr;
    hb_face_t* hb_face = hb->hb_ft_face_create_referenced(use.ft);
    use.shaping = hb->hb_font_create(hb_face);
    // The HarfBuzz font holds its own reference to the face, so this one can be dropped at once.
    hb->hb_face_destroy(hb_face);
    const int upem = static_cast<int>(use.ft->units_per_EM > 0 ? use.ft->units_per_EM : 2048);
    hb->hb_font_set_scale(use.shaping, upem, upem);
  }
  return use.shaping;
}

// Falls back to the matched family when the index is out of range or the file names no family.
std::string RealFont::face_family(std::uint16_t face) const {
  if (face >= faces_.size() || faces_[face].ft == nullptr || faces_[face].ft->family_name == nullptr) return family;
  return faces_[face].ft->family_name;
}

// Keeps one cairo font per face, scale and option hash. The list holds on to the pointer it
// returns, so a caller must not destroy it without taking a reference of its own.
cairo_scaled_font_t* RealFont::scaled_font(double scale, const cairo_font_options_t* options, std::uint16_t face) const {
  if (face >= faces_.size()) return nullptr;
  const FaceUse& use = faces_[face];
  const unsigned long hash = cairo_font_options_hash(options);
  for (const Scaled& s : use.scaled)
    if (s.scale == scale && s.options == hash) return s.font;
  cairo_matrix_t font_matrix, identity;
  // The transformation passed is the identity, so the scale has to be in the font matrix. The two
  // em sizes differ when a width was requested or a fixed-pitch advance was rounded.
  cairo_matrix_init_scale(&font_matrix, em_x * scale, em_y * scale);
  cairo_matrix_init_identity(&identity);
  cairo_scaled_font_t* font = cairo_scaled_font_create(use.cairo, &font_matrix, &identity, options);
  use.scaled.push_back({scale, hash, font});
  return font;
}

}  // namespace tvx::gdi

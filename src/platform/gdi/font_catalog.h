// Real fonts: a face name becomes a font file through fontconfig (the Windows dialog faces map to
// metric-compatible free faces), the file a FreeType face, and a (face, size) request a realized
// font with Windows-style integer metrics. Everything is cached for the life of the process, so a
// dialog opened the thousandth time measures without touching fontconfig or FreeType again.
//
// A character the face lacks is drawn from the best installed face that has it (fontconfig's
// sorted list for the family, asked for on the first such character only, so start-up never pays
// for it), at the same em size; a character no face has is the requested face's box (glyph 0).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/code_page.h"
#include "platform/gdi/font_match_cache.h"
#include "platform/gdi/gdi_types.h"

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _cairo_font_options cairo_font_options_t;
struct FT_FaceRec_;
struct hb_font_t;

namespace tvx::gdi {

struct CatalogFace;
struct CatalogMatch;

class RealFont {
 public:
  TextMetrics metrics;
  std::array<int, 256> byte_advance{};         // each byte as a character of the code page
  std::array<std::uint32_t, 256> byte_glyph{};  // its glyph (0 for UTF-8 bytes >= 0x80)
  cairo_font_face_t* face = nullptr;           // shared, owned by the catalog
  double em_x = 0, em_y = 0;                   // the cairo font matrix, in device units
  bool underline = false;
  std::string family;

  // A character as drawn: its glyph in one of the faces the font draws from (0: its own face,
  // 1...: fallback faces) and its advance in device units.
  struct Glyph {
    std::uint32_t index = 0;
    int advance = 0;
    std::uint16_t face = 0;
  };
  Glyph glyph_of(char32_t code_point) const;
  int advance(char32_t code_point) const { return glyph_of(code_point).advance; }
  std::uint32_t glyph(char32_t code_point) const { return glyph_of(code_point).index; }
  // Whether the font draws the character from a face that has it (its own or a fallback).
  bool covers(char32_t code_point) const;
  // Whether one of the font's faces has a glyph for the character.
  bool face_has(std::uint16_t face, char32_t code_point) const;

  // The faces the font draws from, so far: 1 + the fallback faces taken up.
  std::size_t face_count() const { return faces_.size(); }
  // Device units per font unit of a face, horizontally, and its shaping font (made on first use).
  double scale_x(std::uint16_t face) const { return faces_[face].scale_x; }
  hb_font_t* shaping_font(std::uint16_t face) const;
  std::string face_family(std::uint16_t face) const;
  // The cairo font of a face for drawing with device units scaled by scale into user space, made
  // once per (face, scale, options) and kept (owned by the font).
  cairo_scaled_font_t* scaled_font(double scale, const cairo_font_options_t* options, std::uint16_t face = 0) const;

 private:
  friend class FontCatalog;
  Glyph lookup(char32_t code_point) const;
  std::uint16_t use_face(CatalogFace* face) const;

  struct Scaled {
    double scale = 0;
    unsigned long options = 0;  // cairo_font_options_hash
    cairo_scaled_font_t* font = nullptr;
  };
  struct FaceUse {
    CatalogFace* face = nullptr;
    FT_FaceRec_* ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
    double scale_x = 0;  // device units per font unit
    mutable hb_font_t* shaping = nullptr;
    mutable std::vector<Scaled> scaled;
  };
  CatalogMatch* match_ = nullptr;
  mutable std::vector<FaceUse> faces_;
  mutable std::unordered_map<char32_t, Glyph> others_;
  // The characters looked up last, in front of others_ (a line's script uses few of them).
  struct Recent {
    char32_t code_point = 0xFFFFFFFF;
    Glyph glyph;
  };
  mutable std::array<Recent, 512> recent_{};
};

class FontCatalog {
 public:
  static FontCatalog& instance();
  FontCatalog(const FontCatalog&) = delete;
  FontCatalog& operator=(const FontCatalog&) = delete;

  // The realized font for a request; the reference stays valid for the life of the process.
  const RealFont& realize(const LogFont& font, chars::CodePage page = chars::code_page());
  // The family a face name resolves to ("MS Sans Serif" -> "Liberation Sans").
  std::string mapped_family(std::string_view face_name, LONG weight = 0, bool italic = false);
  // Writes fontconfig's answers of this run into the cache kept between runs. Matching only
  // collects them: the write (a file replaced safely, synced to disk) would otherwise come
  // before the first frame of a run with a cold cache. Called when a modal dialog ends and when
  // the host's loop is idle (the modeless list); nothing when no font was realized yet.
  static void save_matches();

 private:
  FontCatalog();
  ~FontCatalog() = delete;  // lives as long as the process: realized fonts are handed out by reference
  friend class RealFont;
  using Face = CatalogFace;
  using Match = CatalogMatch;
  Match& match(std::string_view face_name, LONG weight, bool italic);
  Face* open_face(const std::string& file, int index, int synthesize);
  // The best installed face other than the match's own that has the character, or nullptr.
  Face* fallback_face(Match& match, char32_t code_point);

  std::unordered_map<std::string, std::unique_ptr<Face>> faces_;
  std::unordered_map<std::string, std::unique_ptr<Match>> matches_;
  std::unordered_map<std::string, std::unique_ptr<RealFont>> fonts_;
  std::vector<std::pair<std::string, FontFileMatch>> unsaved_;  // answers not yet in the cache
  void* ft_library_ = nullptr;
};

}  // namespace tvx::gdi

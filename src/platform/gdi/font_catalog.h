// Real fonts: a face name becomes a font file through fontconfig (the Windows dialog faces map to
// metric-compatible free faces), the file a FreeType face, and a (face, size) request a realized
// font with Windows-style integer metrics. Everything is cached for the life of the process, so a
// dialog opened the thousandth time measures without touching fontconfig or FreeType again.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi_types.h"

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _cairo_font_options cairo_font_options_t;
struct FT_FaceRec_;

namespace tvx::gdi {

class RealFont {
 public:
  TextMetrics metrics;
  std::array<int, 256> byte_advance{};         // each byte as a character of the code page
  std::array<std::uint32_t, 256> byte_glyph{};  // its glyph (0 for UTF-8 bytes >= 0x80)
  cairo_font_face_t* face = nullptr;           // shared, owned by the catalog
  double em_x = 0, em_y = 0;                   // the cairo font matrix, in device units
  bool underline = false;
  std::string family;

  int advance(char32_t code_point) const;
  std::uint32_t glyph(char32_t code_point) const;
  // The cairo font for drawing with device units scaled by scale into user space, made once
  // per (scale, options) and kept (owned by the font).
  cairo_scaled_font_t* scaled_font(double scale, const cairo_font_options_t* options) const;

 private:
  friend class FontCatalog;
  struct Glyph {
    std::uint32_t index = 0;
    int advance = 0;
  };
  Glyph lookup(char32_t code_point) const;

  FT_FaceRec_* ft_ = nullptr;
  double scale_x_ = 0;  // device units per font unit, horizontally
  mutable std::unordered_map<char32_t, Glyph> others_;
  struct Scaled {
    double scale = 0;
    unsigned long options = 0;  // cairo_font_options_hash
    cairo_scaled_font_t* font = nullptr;
  };
  mutable std::vector<Scaled> scaled_;
};

class FontCatalog {
 public:
  static FontCatalog& instance();
  FontCatalog(const FontCatalog&) = delete;
  FontCatalog& operator=(const FontCatalog&) = delete;

  // The realized font for a request; the reference stays valid for the life of the process.
  const RealFont& realize(const LogFont& font, CodePage page = code_page());
  // The family a face name resolves to ("MS Sans Serif" -> "Liberation Sans").
  std::string mapped_family(std::string_view face_name, LONG weight = 0, bool italic = false);

 private:
  FontCatalog();
  ~FontCatalog() = delete;  // lives as long as the process: realized fonts are handed out by reference
  struct Face;
  struct Match;
  const Match& match(std::string_view face_name, LONG weight, bool italic);
  Face* open_face(const std::string& file, int index, int synthesize);

  std::unordered_map<std::string, std::unique_ptr<Face>> faces_;
  std::unordered_map<std::string, std::unique_ptr<Match>> matches_;
  std::unordered_map<std::string, std::unique_ptr<RealFont>> fonts_;
  void* ft_library_ = nullptr;
};

}  // namespace tvx::gdi

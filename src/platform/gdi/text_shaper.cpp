#include "platform/gdi/text_shaper.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "common/code_page.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/grapheme.h"
#include "platform/gdi/shaping_library.h"

namespace tvx::gdi {
namespace {

const ShapingLibrary& lib() { return *ShapingLibrary::get(); }

// Characters that are drawn one glyph each, left to right, whatever stands around them.
bool plain(char32_t c) {
  if (c < 0x300) return true;
  if (c < 0x2000) return (c >= 0x370 && c <= 0x482) || (c >= 0x48A && c <= 0x52F) || c >= 0x1E00;
  if (c < 0x2100) return c <= 0x200B || (c >= 0x2010 && c <= 0x2027) || (c >= 0x202F && c <= 0x205F) ||
                         (c >= 0x2070 && c <= 0x20CF);
  if (c < 0x3000) return c <= 0x2BFF;
  if (c < 0x3100) return c <= 0x3029 || (c >= 0x3030 && c <= 0x3098) || c >= 0x309B;
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool common_script(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// One code point of the line and what its run needs.
struct Unit {
  char32_t c = 0;
  std::uint32_t byte = 0;  // offset of its first byte
  FriBidiLevel level = 0;
  std::uint16_t face = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
  bool plain = true;  // its whole cluster is plain
  bool extends = false;  // it joins the character before (extends_grapheme)
  RealFont::Glyph glyph;  // as drawn on its own
};

struct Run {
  std::size_t first = 0, last = 0;  // units [first, last)
};

// Where glyphs of one source cluster (a byte offset) lie.
struct Piece {
  std::uint32_t byte = 0;
  int left = 0, right = 0;
  bool rtl = false;
};

// A glyph of a shaped run, in font units; cluster from the run's first byte.
struct RunGlyph {
  std::uint32_t index = 0;
  std::uint32_t cluster = 0;
  std::int32_t x_advance = 0, x_offset = 0, y_offset = 0;
};

struct Scratch {
  std::vector<Unit> units;
  std::vector<FriBidiChar> chars;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<Run> runs;
  std::vector<Piece> pieces;
  hb_buffer_t* buffer = nullptr;
  // Shaped runs kept by face, script, direction, the run's bytes and the characters on either
  // side (all that shaping a run looks at): words recur, and lines are measured and drawn again.
  std::unordered_map<std::string, std::vector<RunGlyph>> runs_shaped;
  std::string key;
  std::vector<RunGlyph> uncached;
};

constexpr std::size_t kCachedRunBytes = 64;
constexpr std::size_t kCachedRuns = 16384;

Scratch& scratch() {
  static Scratch s;
  if (s.buffer == nullptr) s.buffer = lib().hb_buffer_create();
  return s;
}

void resolve_levels(Scratch& s, Direction direction) {
  const std::size_t n = s.units.size();
  bool any = false;
  s.types.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    s.types[i] = lib().fribidi_get_bidi_type(s.units[i].c);
    if (FRIBIDI_IS_RTL(s.types[i]) || FRIBIDI_IS_EXPLICIT(s.types[i]) || FRIBIDI_IS_ISOLATE(s.types[i])) any = true;
  }
  if (!any) return;
  s.chars.resize(n);
  s.brackets.resize(n);
  s.levels.resize(n);
  for (std::size_t i = 0; i < n; ++i) s.chars[i] = s.units[i].c;
  const auto len = static_cast<FriBidiStrIndex>(n);
  lib().fribidi_get_bracket_types(s.chars.data(), len, s.types.data(), s.brackets.data());
  FriBidiParType base = direction == Direction::LeftToRight   ? FRIBIDI_PAR_LTR
                        : direction == Direction::RightToLeft ? FRIBIDI_PAR_RTL
                                                              : FRIBIDI_PAR_ON;
  if (lib().fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), len, &base, s.levels.data()) == 0) return;
  // Blanks at the end of the line take the paragraph's level (rule L1), so they stay at its end.
  const FriBidiLevel paragraph = FRIBIDI_DIR_TO_LEVEL(base);
  for (std::size_t i = n; i > 0 && (s.units[i - 1].c == ' ' || s.units[i - 1].c == 0x3000); --i) s.levels[i - 1] = paragraph;
  for (std::size_t i = 0; i < n; ++i) s.units[i].level = s.levels[i];
}

void assign_faces_and_scripts(const RealFont& font, Scratch& s) {
  hb_unicode_funcs_t* unicode = lib().hb_unicode_funcs_get_default();
  hb_script_t last = HB_SCRIPT_COMMON;
  const std::size_t n = s.units.size();
  for (std::size_t i = 0; i < n; ++i) {
    Unit& u = s.units[i];
    u.glyph = font.glyph_of(u.c);
    u.face = u.glyph.face;
    u.plain = plain(u.c);
    if (u.plain) {
      // Plain characters: no script of their own worth a run, no mark.
      if (u.c >= 0x80) {
        const hb_script_t script = lib().hb_unicode_script(unicode, u.c);
        if (!common_script(script)) last = script;
      }
      u.script = last;
      continue;
    }
    u.extends = i > 0 && extends_grapheme(u.c);
    // A mark stays with its base's face when that face has it, so that it can be placed on it.
    if (u.extends && (u.glyph.index == 0 || font.face_has(s.units[i - 1].face, u.c))) u.face = s.units[i - 1].face;
    hb_script_t script = lib().hb_unicode_script(unicode, u.c);
    if (common_script(script)) script = last;
    u.script = last = script;
  }
  // Leading characters of no script take the first script that follows.
  for (std::size_t i = n; i > 0; --i) {
    if (!common_script(s.units[i - 1].script)) last = s.units[i - 1].script;
    else s.units[i - 1].script = last;
  }
  // Plainness is a cluster's: a plain letter followed by a mark (never plain) is shaped with it.
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (s.units[i + 1].extends) s.units[i].plain = false;
}

void split_runs(Scratch& s) {
  s.runs.clear();
  for (std::size_t i = 0; i < s.units.size();) {
    std::size_t j = i + 1;
    const Unit& a = s.units[i];
    while (j < s.units.size()) {
      const Unit& b = s.units[j];
      if (b.level != a.level || b.face != a.face || b.plain != a.plain || (!a.plain && b.script != a.script)) break;
      ++j;
    }
    s.runs.push_back({i, j});
    i = j;
  }
  // Visual order (rule L2): from the highest level down to the lowest odd one, every sequence of
  // runs at that level or higher turns round.
  FriBidiLevel high = 0, low_odd = 127;
  for (const Run& r : s.runs) {
    const FriBidiLevel l = s.units[r.first].level;
    high = std::max(high, l);
    if (l % 2) low_odd = std::min(low_odd, l);
  }
  for (FriBidiLevel level = high; level >= low_odd && level > 0; --level) {
    for (std::size_t i = 0; i < s.runs.size();) {
      if (s.units[s.runs[i].first].level < level) { ++i; continue; }
      std::size_t j = i;
      while (j < s.runs.size() && s.units[s.runs[j].first].level >= level) ++j;
      std::reverse(s.runs.begin() + static_cast<std::ptrdiff_t>(i), s.runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

// The glyphs of one run of one face, script and level, shaped with one character of context on
// either side (so that Arabic letters join across a change of face).
const std::vector<RunGlyph>& shape_run(Scratch& s, const RealFont& font, const Unit& head, bool rtl,
                                       std::string_view text, const Run& run, std::uint32_t from, std::uint32_t to) {
  const std::uint32_t before = run.first > 0 ? s.units[run.first - 1].byte : from;
  const std::uint32_t after = run.last + 1 < s.units.size() ? s.units[run.last + 1].byte
                              : static_cast<std::uint32_t>(text.size());
  const std::string_view context = text.substr(before, after - before);
  hb_font_t* hb_font = font.shaping_font(head.face);
  std::vector<RunGlyph>* out = &s.uncached;
  const bool cached = to - from <= kCachedRunBytes;
  if (cached) {
    s.key.assign(reinterpret_cast<const char*>(&hb_font), sizeof hb_font);
    s.key.append(reinterpret_cast<const char*>(&head.script), sizeof head.script);
    s.key += rtl ? 'r' : 'l';
    s.key += static_cast<char>(from - before);
    s.key.append(context);
    auto it = s.runs_shaped.find(s.key);
    if (it != s.runs_shaped.end()) return it->second;
    if (s.runs_shaped.size() >= kCachedRuns) s.runs_shaped.clear();
    out = &s.runs_shaped[s.key];
  }
  hb_buffer_t* buffer = s.buffer;
  lib().hb_buffer_clear_contents(buffer);
  lib().hb_buffer_add_utf8(buffer, context.data(), static_cast<int>(context.size()), from - before,
                     static_cast<int>(to - from));
  lib().hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  lib().hb_buffer_set_script(buffer, head.script);
  lib().hb_buffer_set_language(buffer, lib().hb_language_get_default());
  lib().hb_shape(hb_font, buffer, nullptr, 0);
  unsigned int count = 0;
  const hb_glyph_info_t* info = lib().hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = lib().hb_buffer_get_glyph_positions(buffer, nullptr);
  out->clear();
  for (unsigned int g = 0; g < count; ++g)
    out->push_back({info[g].codepoint, info[g].cluster - (from - before), pos[g].x_advance, pos[g].x_offset, pos[g].y_offset});
  return *out;
}

int round_int(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

bool needs_shaping(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    // The libraries are loaded here, on the first character that needs them.
    if (!plain(decode_char(utf8, i, chars::CodePage::Utf8))) return ShapingLibrary::get() != nullptr;
  }
  return false;
}

Direction paragraph_direction(std::string_view utf8) {
  const ShapingLibrary* bidi = ShapingLibrary::get();
  if (bidi == nullptr) return Direction::Auto;
  for (std::size_t i = 0; i < utf8.size();) {
    const FriBidiCharType type = bidi->fribidi_get_bidi_type(decode_char(utf8, i, chars::CodePage::Utf8));
    if (FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type) ? Direction::RightToLeft : Direction::LeftToRight;
  }
  return Direction::Auto;
}

void shape_text(const RealFont& font, std::string_view text, ShapeFor purpose, ShapedText& out, Direction direction) {
  out.width = 0;
  out.glyphs.clear();
  out.clusters.clear();
  Scratch& s = scratch();
  s.units.clear();
  for (std::size_t i = 0; i < text.size();) {
    Unit u;
    u.byte = static_cast<std::uint32_t>(i);
    u.c = decode_char(text, i, chars::CodePage::Utf8);
    s.units.push_back(u);
  }
  if (s.units.empty()) return;
  if (ShapingLibrary::get() != nullptr) {
    resolve_levels(s, direction);
    assign_faces_and_scripts(font, s);
  } else {
    for (Unit& u : s.units) u.face = (u.glyph = font.glyph_of(u.c)).face;  // all plain, left to right
  }
  split_runs(s);

  const bool draw = purpose == ShapeFor::Drawing;
  const bool carets = purpose == ShapeFor::Carets;
  s.pieces.clear();
  int pen = 0;
  auto piece = [&](std::uint32_t byte, int left, int right, bool rtl) {
    if (!carets) return;
    if (!s.pieces.empty() && s.pieces.back().byte == byte) {
      Piece& p = s.pieces.back();
      p.left = std::min(p.left, left);
      p.right = std::max(p.right, right);
    } else {
      s.pieces.push_back({byte, left, right, rtl});
    }
  };
  for (const Run& run : s.runs) {
    const Unit& head = s.units[run.first];
    const bool rtl = head.level % 2 != 0;
    if (head.plain) {
      // One glyph per character at the advances of unshaped text, turned round at odd levels.
      for (std::size_t k = 0; k < run.last - run.first; ++k) {
        const Unit& u = s.units[rtl ? run.last - 1 - k : run.first + k];
        const RealFont::Glyph& g = u.glyph;
        if (draw && u.c > 0x20 && u.c != 0xA0) out.glyphs.push_back({g.index, g.face, pen, 0});
        piece(u.byte, pen, pen + g.advance, rtl);
        pen += g.advance;
      }
      continue;
    }
    const std::uint32_t from = head.byte;
    const std::uint32_t to = run.last < s.units.size() ? s.units[run.last].byte : static_cast<std::uint32_t>(text.size());
    const std::vector<RunGlyph>& glyphs = shape_run(s, font, head, rtl, text, run, from, to);
    const double sx = font.scale_x(head.face);
    const double sy = sx * (font.em_x > 0 ? font.em_y / font.em_x : 1.0);
    for (const RunGlyph& g : glyphs) {
      const int advance = round_int(g.x_advance * sx);
      if (draw) out.glyphs.push_back({g.index, head.face, pen + round_int(g.x_offset * sx), -round_int(g.y_offset * sy)});
      piece(from + g.cluster, pen, pen + advance, rtl);
      pen += advance;
    }
  }
  out.width = pen;
  if (!carets) return;

  // Clusters in logical order: each grapheme takes the boxes of the pieces that start in it; a
  // piece that holds several graphemes (a ligature) is shared out between them evenly.
  std::sort(s.pieces.begin(), s.pieces.end(), [](const Piece& a, const Piece& b) { return a.byte < b.byte; });
  const std::size_t n = s.pieces.size();
  auto span_end = [&](std::size_t k) { return k + 1 < n ? s.pieces[k + 1].byte : text.size(); };
  std::size_t k0 = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = next_grapheme(text, start, chars::CodePage::Utf8);
    while (k0 + 1 < n && s.pieces[k0 + 1].byte <= start) ++k0;
    std::size_t k1 = k0 + 1;
    while (k1 < n && s.pieces[k1].byte < end) ++k1;
    const Piece& first = s.pieces[k0];
    ShapedCluster c{start, end, first.left, first.right, first.rtl};
    if (k1 == k0 + 1 && (first.byte < start || span_end(k0) > end)) {
      std::size_t count = 0, index = 0;
      for (std::size_t g = first.byte; g < span_end(k0); g = next_grapheme(text, g, chars::CodePage::Utf8), ++count)
        if (g == start) index = count;
      const long w = first.right - first.left;
      const int a = static_cast<int>(w * static_cast<long>(index) / static_cast<long>(std::max<std::size_t>(1, count)));
      const int b = static_cast<int>(w * static_cast<long>(index + 1) / static_cast<long>(std::max<std::size_t>(1, count)));
      c.left = first.rtl ? first.right - b : first.left + a;
      c.right = first.rtl ? first.right - a : first.left + b;
    } else {
      for (std::size_t k = k0 + 1; k < k1; ++k) {
        c.left = std::min(c.left, s.pieces[k].left);
        c.right = std::max(c.right, s.pieces[k].right);
      }
    }
    out.clusters.push_back(c);
    start = end;
  }
}

}  // namespace tvx::gdi

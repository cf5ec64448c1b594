#include "platform/gdi/draw_text_layout.h"

#include "common/code_page.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/grapheme.h"

namespace tvx::gdi {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

struct Display {
  std::string text;
  std::ptrdiff_t mnemonic = -1;
};

// Removes the '&' prefixes: "&&" shows one '&', "&x" shows x underlined (the first such
// character is the mnemonic), a '&' at the very end shows nothing.
Display strip_prefixes(std::string_view text, UINT format) {
  if (format & DT_NOPREFIX) return {std::string(text), -1};
  Display d;
  d.text.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      std::size_t n = chars::char_length(text, i);
      d.text.append(text.substr(i, n));
      i += n;
      continue;
    }
    if (i + 1 >= text.size()) break;
    if (text[i + 1] == '&') {
      d.text += '&';
      i += 2;
      continue;
    }
    if (d.mnemonic < 0) d.mnemonic = static_cast<std::ptrdiff_t>(d.text.size());
    ++i;  // the character after the prefix is copied by the next round
  }
  if (format & DT_HIDEPREFIX) d.mnemonic = -1;
  return d;
}

std::size_t skip_blanks(std::string_view text, std::size_t i, std::size_t end) {
  while (i < end && is_blank(text[i])) ++i;
  return i;
}

std::size_t trim_trailing_blanks(std::string_view text, std::size_t begin, std::size_t end) {
  while (end > begin && is_blank(text[end - 1])) --end;
  return end;
}

struct Range {
  std::size_t begin, end;
};

// Greedy word wrap of text[begin, end) at width. A line breaks at the last blank that fits; the
// blanks at the break belong to neither line. A word wider than the line is kept whole (and
// clipped) unless DT_EDITCONTROL asks for it to be broken at the last character that fits.
void wrap_paragraph(std::string_view text, std::size_t begin, std::size_t end, int width, UINT format,
                    const LineMeasure& measure, std::vector<Range>& out) {
  std::size_t pos = begin;
  while (pos < end) {
    int x = 0;
    std::size_t i = pos;
    std::size_t break_at = std::string_view::npos;  // start of the last run of blanks after a word
    std::size_t line_end = end, next = end;
    while (i < end) {
      if (is_blank(text[i]) && i > pos && !is_blank(text[i - 1])) break_at = i;
      std::size_t at = i;
      int nx = measure.advance(text, i, x);
      if (nx > width && at > pos) {
        if (is_blank(text[at])) {
          line_end = at;
        } else if (break_at != std::string_view::npos) {
          line_end = break_at;
        } else if (format & DT_EDITCONTROL) {
          // Between characters: a spacing mark goes with its letter.
          std::size_t cut = grapheme_at_or_before(text.substr(0, end), at);
          if (cut <= pos) cut = next_grapheme(text.substr(0, end), pos);
          line_end = next = cut;
          break;
        } else {
          line_end = at;
          while (line_end < end && !is_blank(text[line_end])) line_end += chars::char_length(text, line_end);
        }
        next = skip_blanks(text, line_end, end);
        break;
      }
      x = nx;
    }
    out.push_back({pos, trim_trailing_blanks(text, pos, line_end)});
    pos = next;
  }
}

// Cuts the line's end until it and "..." fit the width.
void add_end_ellipsis(TextLine& line, int width, const LineMeasure& measure) {
  if (line.width <= width) return;
  const int dots = measure.width("...");
  std::size_t keep = line.text.size();
  while (keep > 0 && measure.width(std::string_view(line.text).substr(0, keep)) + dots > width)
    keep = previous_grapheme(line.text, keep);  // a letter keeps its marks
  line.text.resize(keep);
  line.text += "...";
  if (line.mnemonic >= static_cast<std::ptrdiff_t>(keep)) line.mnemonic = -1;
  line.width = measure.width(line.text);
}

}  // namespace

int LineMeasure::width(std::string_view text) const {
  int x = 0;
  for (std::size_t i = 0; i < text.size();) x = advance(text, i, x);
  return x;
}

std::vector<TextLine> layout_draw_text(std::string_view source, int width, UINT format,
                                       const LineMeasure& measure) {
  const Display d = strip_prefixes(source, format);
  const std::string_view text = d.text;
  std::vector<Range> ranges;
  if (format & DT_SINGLELINE) {
    if (!text.empty()) ranges.push_back({0, text.size()});
  } else {
    // Paragraphs end at CR LF, CR or LF; a break at the very end opens no further line.
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t stop = text.find_first_of("\r\n", start);
      if (stop == std::string_view::npos) stop = text.size();
      if (format & DT_WORDBREAK) {
        if (stop == start)
          ranges.push_back({start, start});
        else
          wrap_paragraph(text, start, stop, width, format, measure, ranges);
      } else {
        ranges.push_back({start, stop});
      }
      if (stop < text.size() && text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n')
        ++stop;
      start = stop + 1;
    }
  }

  std::vector<TextLine> lines;
  lines.reserve(ranges.size());
  for (const Range& r : ranges) {
    TextLine line;
    line.text.assign(text.substr(r.begin, r.end - r.begin));
    line.width = measure.width(line.text);
    if (d.mnemonic >= static_cast<std::ptrdiff_t>(r.begin) && d.mnemonic < static_cast<std::ptrdiff_t>(r.end))
      line.mnemonic = d.mnemonic - static_cast<std::ptrdiff_t>(r.begin);
    lines.push_back(std::move(line));
  }
  if ((format & DT_END_ELLIPSIS) && !lines.empty()) {
    // Wrapped text is cut only on its last line; a line that merely overflows elsewhere is clipped.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      add_end_ellipsis(lines.back(), width, measure);
    } else {
      for (TextLine& line : lines) add_end_ellipsis(line, width, measure);
    }
  }
  return lines;
}

}  // namespace tvx::gdi

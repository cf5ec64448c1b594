#include "platform/user/controls/edit_text.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/grapheme.h"

namespace tvx {

// Characters are grapheme clusters (platform/gdi/grapheme.h): a caret never stands inside a
// letter with its marks, an emoji sequence or a UTF-8 sequence.
std::size_t NextCharBoundary(std::string_view text, std::size_t pos) { return gdi::next_grapheme(text, pos); }

std::size_t PrevCharBoundary(std::string_view text, std::size_t pos) { return gdi::previous_grapheme(text, pos); }

std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t pos) {
  return gdi::grapheme_at_or_before(text, pos);
}

std::size_t CountChars(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t p = 0; p < text.size(); p = NextCharBoundary(text, p)) ++n;
  return n;
}

std::string UnpackChar(std::uintptr_t packed) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    auto b = static_cast<char>((packed >> (8 * i)) & 0xFF);
    if (b == 0) break;
    s.push_back(b);
  }
  return s;
}

EditText::~EditText() { wipe(text_); }

void EditText::wipe(std::string& s) { explicit_bzero(s.data(), s.capacity()); }

void EditText::assign(std::string_view text) { take(std::string(text)); }

void EditText::take(std::string text) {
  // The old buffer is wiped as a whole before it goes with the argument.
  if (text.size() > kMaxSize) {
    explicit_bzero(text.data() + kMaxSize, text.size() - kMaxSize);
    text.resize(kMaxSize);
  }
  wipe(text_);
  text_.swap(text);
  index_all();
  change_ = Change{change_.version + 1};
}

void EditText::index_all() {
  // Counted first, so that the index of a long text takes the room it needs and no more.
  std::size_t breaks = 0;
  const char* base = text_.data();
  const char* end = base + text_.size();
  for (const char* p = base; multiline_ && p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!p) break;
    if (p > base && p[-1] == '\r') ++breaks;
  }
  std::vector<std::uint32_t> fresh;
  fresh.reserve(breaks + 1);
  fresh.push_back(0);
  if (multiline_) collect_starts(0, text_.size(), &fresh);
  starts_.swap(fresh);
}

void EditText::collect_starts(std::size_t from, std::size_t to, std::vector<std::uint32_t>* out) const {
  const char* base = text_.data();
  std::size_t end = std::min(to + 1, text_.size());  // a pair that begins at to - 1 ends at to
  std::size_t p = from;
  while (p + 1 < end) {
    const void* hit = std::memchr(base + p + 1, '\n', end - p - 1);
    if (!hit) break;
    std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (base[lf - 1] == '\r') out->push_back(static_cast<std::uint32_t>(lf + 1));
    p = lf;
  }
}

// Aligned so that the loop moving the line starts (the whole cost of typing into a long text) lies
// the same way whatever is linked before it: where the loop straddled a 32-byte boundary, typing
// into a 50 MB text measured 40 % slower.
__attribute__((aligned(64))) void EditText::replace(std::size_t pos, std::size_t len, std::string_view insert) {
  pos = std::min(pos, text_.size());
  len = std::min(len, text_.size() - pos);
  insert = insert.substr(0, kMaxSize - (text_.size() - len));
  const std::size_t old_size = text_.size(), new_size = old_size - len + insert.size();
  if (new_size > text_.capacity()) {
    // Grown here rather than by the string, which would free the old buffer as it is.
    std::string grown;
    grown.reserve(std::max(new_size, 2 * text_.capacity()));
    grown.append(text_, 0, pos).append(insert).append(text_, pos + len);
    wipe(text_);
    text_.swap(grown);
  } else {
    text_.replace(pos, len, insert.data(), insert.size());
    // What moved down leaves its old bytes past the end.
    if (new_size < old_size) explicit_bzero(text_.data() + new_size + 1, old_size - new_size);
  }
  change_ = Change{change_.version + 1, true, 0, 0, 0, pos, len, insert.size()};
  if (!multiline_) return;
  // A line start s depends on the bytes s-2 and s-1 only: starts at or before pos keep their
  // place, starts that followed the replaced bytes by two or more move by the size change, and
  // the ones between are found again in the new text.
  auto lo = std::upper_bound(starts_.begin(), starts_.end(), pos);
  auto hi = std::lower_bound(lo, starts_.end(), pos + len + 2);
  change_.line = static_cast<std::size_t>(lo - starts_.begin()) - 1;
  change_.removed_lines = static_cast<std::size_t>(hi - lo);
  std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(insert.size()) - static_cast<std::ptrdiff_t>(len);
  for (auto it = hi; it != starts_.end(); ++it)
    *it = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(*it) + delta);
  std::vector<std::uint32_t> found;
  collect_starts(pos == 0 ? 0 : pos - 1, pos + insert.size(), &found);
  lo = starts_.erase(lo, hi);
  starts_.insert(lo, found.begin(), found.end());
  change_.added_lines = found.size();
}

std::size_t EditText::line_end(std::size_t line) const {
  return line + 1 < starts_.size() ? starts_[line + 1] - 2 : text_.size();
}

std::string_view EditText::line_text(std::size_t line) const {
  return text().substr(line_start(line), line_length(line));
}

std::size_t EditText::line_from_offset(std::size_t pos) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

}  // namespace tvx

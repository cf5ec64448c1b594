#include "platform/user/controls/edit_wrap.h"

#include <algorithm>

namespace tvx {

const EditLayout& EditWrap::layout(HFONT font, int wrap_width, const std::string& mask) {
  wrap_width = std::max(wrap_width, 0);
  if (!layout_ || layout_->font() != font || layout_->wrap_width() != wrap_width || layout_->mask() != mask) {
    layout_.emplace(font, wrap_width, mask);
    known_ = false;
  }
  return *layout_;
}

const std::vector<std::size_t>& EditWrap::rows(const EditText& text, std::size_t line) {
  follow(text);
  if (auto kept = lines_.find(line); kept != lines_.end()) return kept->second;
  if (lines_.size() >= kKeptLines) lines_.clear();
  return lines_.emplace(line, layout_->row_starts(text.line_text(line))).first->second;
}

void EditWrap::follow(const EditText& text) {
  if (!layout_) layout_.emplace(nullptr, 0, std::string());
  if (known_ && version_ == text.version()) return;
  const EditText::Change& c = text.last_change();
  if (known_ && version_ + 1 == c.version && c.replaced) {
    rewrap_after(text, c);
  } else {
    lines_.clear();
  }
  known_ = true;
  version_ = text.version();
}

void EditWrap::rewrap_after(const EditText& text, const EditText::Change& c) {
  const EditLayout& layout = *layout_;
  if (c.removed_lines || c.added_lines) {
    // The line of the change is wrapped again when asked for; the removed lines go, and those
    // after them move by the lines that came and went.
    auto moved = lines_.erase(lines_.lower_bound(c.line), lines_.upper_bound(c.line + c.removed_lines));
    std::vector<decltype(lines_)::node_type> after;
    while (moved != lines_.end()) after.push_back(lines_.extract(moved++));
    for (auto& node : after) {
      node.key() = node.key() - c.removed_lines + c.added_lines;
      lines_.insert(std::move(node));
    }
    return;
  }
  auto kept = lines_.find(c.line);
  if (kept == lines_.end()) return;
  std::vector<std::size_t>& old = kept->second;
  const std::string_view line = text.line_text(c.line);
  const std::size_t p = c.pos - text.line_start(c.line);
  const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(c.inserted) - static_cast<std::ptrdiff_t>(c.removed);
  // A row's end depends on the bytes from its start to a little past its end: the two rows
  // before the one that held the change are wrapped again as well.
  std::size_t k = static_cast<std::size_t>(std::upper_bound(old.begin(), old.end(), p) - old.begin()) - 1;
  std::size_t r = k >= 2 ? k - 2 : 0;
  std::vector<std::size_t> fresh(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(r) + 1);
  for (std::size_t s = fresh.back();;) {
    std::size_t e = layout.row_end(line, s);
    if (e >= line.size()) break;
    fresh.push_back(e);
    if (e >= p + c.inserted) {
      // Past the change, a row that starts where an old one did is followed by the old rows.
      std::size_t was = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e) - delta);
      auto it = std::lower_bound(old.begin() + static_cast<std::ptrdiff_t>(k), old.end(), was);
      if (it != old.end() && *it == was) {
        for (++it; it != old.end(); ++it)
          fresh.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*it) + delta));
        break;
      }
    }
    s = e;
  }
  old.swap(fresh);
}

}  // namespace tvx

// The rows every hard line of a word-wrapped edit breaks into, kept between changes of the text.
//
// A line is wrapped the first time its rows are asked for. After a change within one line only
// the rows from shortly before the change are wrapped again, until a row starts where an old row
// started past the change (the layout has caught up): typing costs the rows it touches, not the
// text. A change that adds or removes lines forgets the rows of the line it began in; a new
// layout (width, font, password character) or a new text forgets every row.
//
// Only the lines asked for are kept, and only so many of them: a long text costs the rows of the
// lines on screen, not a record for each of its lines. Past the limit the rows kept are forgotten
// and wrapped again when next asked for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/controls/edit_layout.h"
#include "platform/user/controls/edit_text.h"

namespace tvx {

class EditWrap {
 public:
  // The layout in force for these figures; a new one (and no rows) when one of them changed.
  const EditLayout& layout(HFONT font, int wrap_width, const std::string& mask);
  // The offsets into the line at which its rows start (the first is 0), for the text as it is
  // now, in the layout in force. Valid until the next call.
  const std::vector<std::size_t>& rows(const EditText& text, std::size_t line);

  // How many lines' rows are kept at most.
  static constexpr std::size_t kKeptLines = 4096;

 private:
  void follow(const EditText& text);
  void rewrap_after(const EditText& text, const EditText::Change& c);

  std::optional<EditLayout> layout_;
  std::uint64_t version_ = 0;
  bool known_ = false;
  std::map<std::size_t, std::vector<std::size_t>> lines_;  // the rows of the lines wrapped, by line
};

}  // namespace tvx

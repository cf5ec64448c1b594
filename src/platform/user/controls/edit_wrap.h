// The rows every hard line of a word-wrapped edit breaks into, kept between changes of the text.
//
// A line is wrapped the first time its rows are asked for. After a change within one line only
// the rows from shortly before the change are wrapped again, until a row starts where an old row
// started past the change (the layout has caught up): typing costs the rows it touches, not the
// text. A change that adds or removes lines forgets the rows of the line it began in; a new
// layout (width, font, password character) or a new text forgets every row.
#pragma once
#include <cstddef>
#include <cstdint>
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
  // now, in the layout in force.
  const std::vector<std::size_t>& rows(const EditText& text, std::size_t line);

 private:
  void follow(const EditText& text);
  void rewrap_after(const EditText& text, const EditText::Change& c);

  std::optional<EditLayout> layout_;
  std::uint64_t version_ = 0;
  bool known_ = false;
  std::vector<std::vector<std::size_t>> lines_;  // empty: not wrapped yet
};

}  // namespace tvx

// Where a text's characters, words, sentences and lines begin and end, for an assistive tool that
// reads a control's text piece by piece. Offsets count characters of the UTF-8 text.
#pragma once
#include <string_view>

#include "platform/accessibility/accessible_node.h"

namespace tvx::accessibility {

// The segment of the boundary's kind that holds the character at offset (side at), or the one
// just before or after it; an empty span at the text's end when there is none. An offset at the
// end of the text is in the last segment (a caret after the last character reads its line).
TextSpan SegmentOf(std::string_view utf8, int offset, TextBoundary boundary, TextSide side);

}  // namespace tvx::accessibility

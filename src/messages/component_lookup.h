// The component a line of a message list belongs to. The host writes the list in blocks separated
// by empty lines: label lines ("Component Item Description:", "User Tag Number:",
// "Component Tag:"), the reference line ("*Component Ref #: 42"), then the component's messages.
// From a label line the lookup walks down to the reference line, from a message line up to it;
// leading white space of a line is ignored, and an empty line (or one of white space only) ends
// the walk without a reference.
//
// The walk never turns back: a label line directly followed by a message line would otherwise send
// it down and up between the two without end. Turning ends it as a walk without a reference, so a
// lookup reads at most every line once, whatever the text holds.
#pragma once
#include <functional>
#include <string_view>

namespace tvx {

class ComponentLookup {
 public:
  // Bytes of a line that the lookup reads (a longer line is read cut to this length).
  static constexpr int kMaxLineBytes = 512;
  // Copies at most kMaxLineBytes bytes of a line into the buffer and answers how many; a line
  // above the first or below the last answers 0.
  using ReadLine = std::function<int(int line, char* buffer)>;

  // The reference number of the block that holds the line, or 0 when there is none.
  static int FindReference(int line, const ReadLine& read);

  enum class LineKind { empty, reference, label, message };
  // What a line is; for a reference line, its number (the decimal digits after the label, leading
  // blanks skipped, an optional sign, INT_MAX when it does not fit, 0 when there are none).
  static LineKind Classify(std::string_view line, int* reference);
};

}  // namespace tvx

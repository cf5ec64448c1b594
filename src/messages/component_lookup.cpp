/*
 * Finds a component's number by reading lines one at a time through a callback, starting at the
 * given line. Classify sorts each line by its opening words, and that kind decides whether the
 * walk goes down, goes up or ends. Nothing is kept between calls, so the text may change from one
 * lookup to the next.
 */
#include "messages/component_lookup.h"

#include <climits>

namespace tvx {
namespace {

// Compared exactly, including case and inner spaces, once the leading white space is gone.
constexpr std::string_view kReference = "*Component Ref #:";
constexpr std::string_view kComponentTag = "Component Tag";  // the colon is not compared
constexpr std::string_view kItemDescription = "Component Item Description:";
constexpr std::string_view kUserTag = "User Tag Number:";

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view SkipWhiteSpace(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsWhiteSpace(s[i])) ++i;
  return s.substr(i);
}

// The number as the C library's atoi reads it, held at INT_MAX / INT_MIN when it does not fit.
int ReadNumber(std::string_view s) {
  s = SkipWhiteSpace(s);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Leaving here keeps value far from the limit of long long. 2147483648 itself may pass, as its
    // negative is INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) return value > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

// The number is written for a reference line only, and reference may be null.
ComponentLookup::LineKind ComponentLookup::Classify(std::string_view line, int* reference) {
  line = SkipWhiteSpace(line);
  if (line.empty()) return LineKind::empty;
  if (line.starts_with(kReference)) {
    if (reference) *reference = ReadNumber(line.substr(kReference.size()));
    return LineKind::reference;
  }
  if (line.starts_with(kComponentTag) || line.starts_with(kItemDescription) || line.starts_with(kUserTag))
    return LineKind::label;
  return LineKind::message;
}

int ComponentLookup::FindReference(int line, const ReadLine& read) {
  char buffer[kMaxLineBytes];
  int direction = 0;  // +1 down from a label line, -1 up from a message line
  for (;;) {
    const int n = line < 0 ? 0 : read(line, buffer);
    // A count outside 0 to 512 is held to that range, so the view never leaves the buffer.
    const std::string_view text(buffer, static_cast<std::size_t>(n < 0 ? 0 : n > kMaxLineBytes ? kMaxLineBytes : n));
    int reference = 0;
    switch (Classify(text, &reference)) {
      case LineKind::empty: return 0;
      case LineKind::reference: return reference;
      case LineKind::label:
        if (direction < 0) return 0;
        direction = 1;
        break;
      case LineKind::message:
        if (direction > 0) return 0;
        direction = -1;
        break;
    }
    // One more step down would overflow the int.
    if (line == INT_MAX && direction > 0) return 0;
    line += direction;
  }
}

}  // namespace tvx

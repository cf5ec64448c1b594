/*
 * Formats, trims, cuts and searches byte strings held in std::string. Signed counts and positions
 * are brought into range before they reach the string's own unsigned members, where a negative
 * number would turn into a huge one. The trimming, case and Replace functions change their
 * argument in place; Left, Right and Mid return new strings.
 */
#include "platform/afx/cstring_util.h"

#include <algorithm>
#include <cstdio>

namespace tvx {
namespace {

// The range from tab to carriage return is bytes 9 to 13, which takes in the line feed, vertical
// tab and form feed.
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The result lies between 0 and s.size(): for "abc", -2 gives 0, 2 gives 2 and 9 gives 3. That
// keeps substr from throwing in the callers.
std::size_t clamp_count(const CString& s, int count) {
  return count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), s.size());
}

}  // namespace

CString FormatV(const char* format, va_list args) {
  if (!format) return {};
  va_list copy;
  // The measuring pass uses up the list it is given, so it works on a copy and args stays fresh
  // for the writing pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  // One byte more than the text, because vsnprintf also writes a terminating zero; the resize
  // below drops it again.
  CString out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

CString Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString out = FormatV(format, args);
  va_end(args);
  return out;
}

void TrimLeft(CString& s) {
  auto it = std::find_if(s.begin(), s.end(), [](char c) { return !is_space(static_cast<unsigned char>(c)); });
  s.erase(s.begin(), it);
}

void TrimRight(CString& s) {
  while (!s.empty() && is_space(static_cast<unsigned char>(s.back()))) s.pop_back();
}

void Trim(CString& s) {
  // Trimming the end first leaves fewer bytes to move when the front is erased.
  TrimRight(s);
  TrimLeft(s);
}

void TrimLeft(CString& s, std::string_view targets) {
  std::size_t first = s.find_first_not_of(targets);
  s.erase(0, first == CString::npos ? s.size() : first);
}

void TrimRight(CString& s, std::string_view targets) {
  std::size_t last = s.find_last_not_of(targets);
  s.erase(last == CString::npos ? 0 : last + 1);
}

void MakeUpper(CString& s) { std::transform(s.begin(), s.end(), s.begin(), ascii_upper); }
void MakeLower(CString& s) { std::transform(s.begin(), s.end(), s.begin(), ascii_lower); }

CString Left(const CString& s, int count) { return s.substr(0, clamp_count(s, count)); }

CString Right(const CString& s, int count) {
  std::size_t n = clamp_count(s, count);
  // For "abcde" and 2 this starts at 5 - 2 = 3 and gives "de"; a count of 9 is clamped to 5 and
  // gives the whole string.
  return s.substr(s.size() - n);
}

CString Mid(const CString& s, int first) {
  std::size_t from = clamp_count(s, first);
  return s.substr(from);
}

CString Mid(const CString& s, int first, int count) {
  std::size_t from = clamp_count(s, first);
  if (count <= 0) return {};
  return s.substr(from, static_cast<std::size_t>(count));
}

int Find(const CString& s, char ch, int start) {
  if (start < 0) start = 0;
  if (static_cast<std::size_t>(start) >= s.size()) return -1;
  std::size_t at = s.find(ch, static_cast<std::size_t>(start));
  return at == CString::npos ? -1 : static_cast<int>(at);
}

int Find(const CString& s, std::string_view sub, int start) {
  if (start < 0) start = 0;
  // Unlike the search for a single character, start may equal the length here: an empty sub is
  // found at that position.
  if (static_cast<std::size_t>(start) > s.size()) return -1;
  std::size_t at = s.find(sub, static_cast<std::size_t>(start));
  return at == CString::npos ? -1 : static_cast<int>(at);
}

int ReverseFind(const CString& s, char ch) {
  std::size_t at = s.rfind(ch);
  return at == CString::npos ? -1 : static_cast<int>(at);
}

int Replace(CString& s, std::string_view from, std::string_view to) {
  // An empty pattern matches at every position, so the loop below would never run out of matches.
  if (from.empty()) return 0;
  int replaced = 0;
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa" and returns 2.
  for (std::size_t at = s.find(from); at != CString::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
    ++replaced;
  }
  return replaced;
}

}  // namespace tvx

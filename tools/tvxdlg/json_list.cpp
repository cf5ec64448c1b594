#include "json_list.h"

#include <charconv>
#include <cstdint>

#include "common/json_writer.h"

namespace tvxdlg {
namespace {

// Views the text without copying it, so the text must outlive the reader. i_ never passes the end,
// which keeps substr and the remaining-length subtraction valid.
class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool take(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  bool take_word(std::string_view word) {
    blanks();
    // Compares only the word's own length, so nullx passes here; the caller must check what
    // follows.
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool peek(char c) {
    blanks();
    return i_ < s_.size() && s_[i_] == c;
  }
  bool at_end() {
    blanks();
    return i_ == s_.size();
  }
  size_t where() const { return i_; }

  // Expects the opening quote and consumes the closing one. On failure, out may hold part of the
  // text.
  bool string(std::string& out) {
    if (!take('"')) return false;
    out.clear();
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ == s_.size()) return false;
      switch (const char e = s_[i_++]) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!hex4(code)) return false;
          if (code >= 0xD800 && code <= 0xDBFF) {  // a surrogate pair
            unsigned low = 0;
            if (i_ + 1 >= s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') return false;
            i_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
          }
          append(out, code);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  bool number(unsigned long long& out) {
    blanks();
    const char* first = s_.data() + i_;
    auto [end, ec] = std::from_chars(first, s_.data() + s_.size(), out);
    // Signs, missing digits and values too large for the type all fail. A fraction stops at its
    // point, so 1.5 reads as 1 and the caller then rejects the rest.
    if (ec != std::errc() || end == first) return false;
    i_ += static_cast<size_t>(end - first);
    return true;
  }

 private:
  bool hex4(unsigned& out) {
    if (s_.size() - i_ < 4) return false;
    auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, out, 16);
    if (ec != std::errc() || end != s_.data() + i_ + 4) return false;
    i_ += 4;
    return true;
  }
  // \u0080 to \u00FF are bytes (how the tool prints bytes that are not UTF-8); the rest UTF-8.
  static void append(std::string& out, unsigned code) {
    if (code < 0x100) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

// Both pointers must be non-null. On failure only error is set and items keeps its old value.
bool ParseJsonList(std::string_view json, std::optional<std::vector<JsonListItem>>* items, std::string* error) {
  Reader r(json);
  auto fail = [&](const char* what) {
    *error = std::string(what) + " at character " + std::to_string(r.where() + 1) +
             " (a JSON array of texts or [text, value] pairs, or null)";
    return false;
  };
  if (r.take_word("null")) {
    if (!r.at_end()) return fail("unexpected text after null");
    // Null leaves the optional empty, while [] gives a vector with no items.
    items->reset();
    return true;
  }
  if (!r.take('[')) return fail("expected [");
  std::vector<JsonListItem> out;
  bool first = true;
  while (!r.take(']')) {
    // A comma must be followed by an item, so a trailing one as in ["A",] fails at the bracket.
    if (!first && !r.take(',')) return fail("expected , or ]");
    first = false;
    JsonListItem item;
    if (r.peek('[')) {
      r.take('[');
      if (!r.string(item.text)) return fail("expected a text");
      if (!r.take(',') || !r.number(item.value)) return fail("expected , and an unsigned number");
      if (!r.take(']')) return fail("expected ]");
    } else if (!r.string(item.text)) {
      return fail("expected a text or a [text, value] pair");
    }
    out.push_back(std::move(item));
  }
  if (!r.at_end()) return fail("unexpected text after the array");
  *items = std::move(out);
  return true;
}

// One nonzero value turns the whole list into pairs: A with 0 and B with 5 give [["A",0],["B",5]],
// but with both 0 the result is ["A","B"].
std::string StrListJson(const CStrList& list) {
  bool pairs = false;
  for (std::uint32_t i = 0; i < list.GetLength() && !pairs; ++i) {
    unsigned long long v = 0;
    list.GetTextAt(static_cast<int>(i), &v);
    pairs = v != 0;
  }
  tvx::JsonWriter w;
  w.begin_array();
  for (std::uint32_t i = 0; i < list.GetLength(); ++i) {
    unsigned long long v = 0;
    const char* text = list.GetTextAt(static_cast<int>(i), &v);
    if (!pairs) {
      w.string(text ? text : "");
      continue;
    }
    w.begin_array().string(text ? text : "");
    // Values above the largest signed number are printed as their digits all the same.
    if (v <= static_cast<unsigned long long>(INT64_MAX)) w.number(static_cast<std::int64_t>(v));
    else w.raw(std::to_string(v));
    w.end_array();
  }
  w.end_array();
  return w.take();
}

}  // namespace tvxdlg

// A message file as the host writes it, for the message list benchmarks: component blocks (labels,
// the reference line, one to six messages of words and tabs, an empty line), CR LF line ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tvx::bench {

class MessageText {
 public:
  // At least `lines` lines; stop_bytes, when given, ends it once the text is that long instead.
  static std::string Make(std::size_t lines, std::size_t stop_bytes = 0) {
    MessageText m;
    std::string text;
    std::size_t count = 0;
    for (std::uint32_t ref = 1;; ++ref) {
      auto line = [&](const std::string& l) {
        text += l;
        text += "\r\n";
        ++count;
      };
      line("Component Item Description: " + m.words(3 + m.next(5)));
      line("User Tag Number: P-" + std::to_string(100 + ref));
      line("*Component Ref #: " + std::to_string(ref));
      for (std::uint32_t k = 0, n = 1 + m.next(6); k < n; ++k) line("   " + m.message());
      line("");
      if (stop_bytes ? text.size() >= stop_bytes : count >= lines) return text;
    }
  }

 private:
  std::uint32_t next(std::uint32_t n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) % n;
  }
  std::string words(std::uint32_t n) {
    std::string s;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (i) s += next(10) == 0 ? '\t' : ' ';
      for (std::uint32_t c = 0, len = 2 + next(9); c < len; ++c) s += static_cast<char>('a' + next(26));
    }
    return s;
  }
  // 20 to 200 characters; now and then a word longer than a printed line.
  std::string message() {
    const std::size_t length = 20 + next(181);
    std::string s;
    while (s.size() < length) {
      if (!s.empty()) s += next(12) == 0 ? '\t' : ' ';
      const std::uint32_t len = next(50) == 0 ? 100 + next(60) : 1 + next(11);
      for (std::uint32_t c = 0; c < len; ++c) s += static_cast<char>('a' + next(26));
    }
    s.resize(length);
    return s;
  }
  std::uint32_t seed_ = 12345;
};

}  // namespace tvx::bench

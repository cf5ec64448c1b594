// SecureString: a text that must leave no copy behind (a password). Its bytes, the unused part of
// its buffer included, are overwritten with zeros whenever it is replaced, cleared or destroyed,
// and it cannot be copied, so no second buffer holds the text without being wiped.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

// Overwrites every byte of the string's buffer with zeros, then empties it (the buffer is kept).
void WipeString(std::string& text) noexcept;

class SecureString {
 public:
  SecureString() = default;
  explicit SecureString(std::string_view text) { assign(text); }
  ~SecureString() { clear(); }
  SecureString(const SecureString&) = delete;
  SecureString& operator=(const SecureString&) = delete;

  // The old text is wiped before the new one is stored, so a larger buffer never leaves the old
  // one behind unwiped.
  void assign(std::string_view text);
  void clear() noexcept { WipeString(text_); }

  // Lets a writer fill at most capacity bytes in place (a window's WM_GETTEXT, for instance) and
  // keeps the count it returns (cut to capacity).
  template <class Writer>
  void fill(std::size_t capacity, Writer&& write) {
    clear();
    text_.resize(capacity);
    const std::size_t written = static_cast<std::size_t>(write(text_.data(), capacity));
    text_.resize(written < capacity ? written : capacity);
  }

  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  bool empty() const { return text_.empty(); }
  bool operator==(const SecureString& other) const { return text_ == other.text_; }

 private:
  std::string text_;
};

}  // namespace tvx

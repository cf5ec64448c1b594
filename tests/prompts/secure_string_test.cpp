// SecureString: what it held is zeros once it is cleared, replaced or refilled.
#include "prompts/secure_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tvx {
namespace {

// The bytes of a buffer the string still owns (clearing keeps the buffer).
std::string bytes_at(const char* p, std::size_t n) { return std::string(p, n); }

TEST(SecureString, ClearingWipesTheWholeBuffer) {
  const std::string secret(40, 's');  // longer than any short-string buffer
  SecureString s(secret);
  const char* p = s.str().data();
  const std::size_t capacity = s.str().capacity();
  s.clear();
  EXPECT_TRUE(s.empty());
  ASSERT_EQ(s.str().data(), p);  // the same buffer, still owned
  EXPECT_EQ(bytes_at(p, capacity), std::string(capacity, '\0'));
}

TEST(SecureString, AShorterTextLeavesNothingOfTheLongerOneBehind) {
  SecureString s(std::string(40, 'L'));
  const char* p = s.str().data();
  s.assign("ab");
  ASSERT_EQ(s.str().data(), p);
  EXPECT_EQ(s.str(), "ab");
  EXPECT_EQ(bytes_at(p + 2, 38), std::string(38, '\0'));
}

TEST(SecureString, FillKeepsWhatTheWriterWroteWithinTheCapacity) {
  struct Case {
    std::size_t capacity;
    std::size_t written;
    const char* expected;
  };
  for (Case c : {Case{8, 5, "hello"}, Case{8, 0, ""}, Case{4, 9, "hell"}}) {
    SecureString s(std::string(30, 'o'));
    s.fill(c.capacity, [&](char* buffer, std::size_t size) {
      std::memcpy(buffer, "hello world", std::min<std::size_t>(size, 11));
      return c.written;
    });
    EXPECT_EQ(s.str(), c.expected) << c.capacity << " " << c.written;
  }
}

TEST(WipeString, WipesPlainStringsToo) {
  std::string s(64, 'k');
  const char* p = s.data();
  s.resize(10);  // the tail still holds the old bytes until wiped
  WipeString(s);
  EXPECT_TRUE(s.empty());
  ASSERT_EQ(s.data(), p);
  EXPECT_EQ(bytes_at(p, 64), std::string(64, '\0'));
}

TEST(SecureString, ComparesExactly) {
  SecureString a("Secret"), b("Secret"), c("secret"), d("Secret ");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_FALSE(a == d);
}

}  // namespace
}  // namespace tvx

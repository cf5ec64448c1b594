// CtvString: the text always lives in its own heap block, so m_pText is never null.
#include <cstring>

#include "tvx/lists.h"

namespace {

char* copy_text(const char* text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  char* p = new char[n + 1];
  if (n) std::memcpy(p, text, n);
  p[n] = '\0';
  return p;
}

}  // namespace

CtvString::CtvString(const char* text) : m_pText(copy_text(text)) {}

CtvString::CtvString(const CtvString& other) : m_pText(copy_text(other.m_pText)) {}

CtvString& CtvString::operator=(const CtvString& other) {
  if (this != &other) {
    char* p = copy_text(other.m_pText);
    delete[] m_pText;
    m_pText = p;
  }
  return *this;
}

CtvString::~CtvString() { delete[] m_pText; }

int CtvString::IsBlank() const { return m_pText[0] == '\0' ? 1 : 0; }

void CtvString::Empty() { m_pText[0] = '\0'; }
